"""The pictures of Dravik, drawn piece by piece for tools/make_art.py."""
