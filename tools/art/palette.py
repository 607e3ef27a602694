"""The colours of the board, the pieces and the frames that the painters rely on."""

TILE_GREY = (192, 192, 192)
WHITE = (255, 255, 255)
FRAME_LIGHT = (128, 128, 128)   # top and left line of a cell
FRAME_DARK = (0, 0, 0)          # bottom and right line: the cell's shadow
GROW_KEY = (0, 255, 0)          # transparent inside the grow masks
SELECTION_RED = (214, 24, 24)
BUTTON_KEY = (255, 0, 255)      # transparent in the command bar's pictures
LOGO_OUTLINE = (34, 18, 8)
INK = (0, 0, 0)                 # the grey screens' shapes

# Ball colours. A player with red-green colour blindness sees red, green and yellow as one
# yellowish family and blue, magenta and cyan as one bluish family, so within each family the
# lightness (77 R + 150 G + 29 B) / 256 lies far apart: red 87, green 159, yellow 210; blue 70,
# magenta 127, cyan 163; black 45.
RED = (222, 30, 24)
BLUE = (34, 60, 225)
GREEN = (76, 222, 56)
YELLOW = (255, 222, 30)
CYAN = (40, 214, 232)
MAGENTA = (222, 60, 222)
BLACK = (44, 44, 54)
MODE0_BALLS = [RED, BLUE, GREEN, YELLOW, CYAN, MAGENTA, BLACK]
MODE1_BALLS = [RED, BLUE, GREEN, MAGENTA, YELLOW, CYAN, BLACK]
RAINBOW = [(226, 30, 30), (250, 140, 20), (250, 226, 30), (46, 190, 50), (40, 96, 236),
           (176, 84, 236)]
