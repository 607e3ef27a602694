// The page's side of the web device (device_library.js), as the C++ back end calls it.
#pragma once

#include <cstdint>

extern "C" {

// Tells the page one key of the device's table (device_keys.inc): its script name, its
// KeyboardEvent.code, its virtual-key code and its kind (platform::KeyKind). Every key is told
// before dravik_web_start.
void dravik_web_key(const char* name, const char* code, int32_t vk, int32_t kind);
// Tells the page that Ctrl with the key of KeyboardEvent.code `code` (and no other modifier)
// goes to the game; every other key with Ctrl stays the browser's.
void dravik_web_control_key(const char* code);
// Sets up the canvas for a screen of width x height and starts listening to the pen and keys.
void dravik_web_start(int32_t width, int32_t height);
// Milliseconds since dravik_web_start, with fractions.
double dravik_web_now();

// One input event as the page queues it.
struct WebInput {
  int32_t kind;  // platform::InputKind
  int32_t x;
  int32_t y;
  int32_t key;
  int32_t modifiers;
  int32_t ch;
  double time;  // on the dravik_web_now clock
};
// Takes the oldest queued input into `out`; 0 when none is queued.
int32_t dravik_web_next_input(WebInput* out);
// Sleeps, the browser running meanwhile, for `milliseconds` (negative: without end); with
// `wakeable`, queued input ends it at once (and it does not sleep when input is queued).
void dravik_web_sleep(double milliseconds, int32_t wakeable);

void dravik_web_present(const uint32_t* pixels, int32_t width, int32_t height);
void dravik_web_set_title(const char* utf8);
void dravik_web_set_icon(const uint32_t* pixels, int32_t width, int32_t height);
void dravik_web_play_sound(const char* path);
// Puts an announcement into the page's live region: with `interrupt` it replaces what the
// region says, else it is added after it.
void dravik_web_announce(const char* utf8, int32_t interrupt);
// An edit control took the keyboard (`focused` 1, at left, top, width, height in screen
// pixels) or lost it (0): the page holds its own text input over it for a phone's keyboard.
void dravik_web_text_entry(int32_t focused, int32_t left, int32_t top, int32_t width,
                           int32_t height);
// Opens a page of the site in a new tab; 0 when the browser refused.
int32_t dravik_web_open_page(const char* name);

// Local storage by name: the length of an item (-1: none, -2: storage cannot be read), reading
// it, writing it (0, 1: storage full, 2: storage refused) and removing it.
int32_t dravik_web_storage_length(const char* name);
int32_t dravik_web_storage_read(const char* name, uint8_t* out, int32_t length);
int32_t dravik_web_storage_write(const char* name, const uint8_t* bytes, int32_t length);
void dravik_web_storage_remove(const char* name);

// What the device tells the page for the player: the hive was saved, could not be saved (the
// site's storage is full, or the browser does not allow it), or was damaged and kept aside.
inline constexpr int32_t kWebNoticeSaved = 0;
inline constexpr int32_t kWebNoticeStorageFull = 1;
inline constexpr int32_t kWebNoticeStorageRefused = 2;
inline constexpr int32_t kWebNoticeKeptAside = 3;
void dravik_web_notice(int32_t notice);

// Whether the game that has just closed is to start again at once: the page closed it to save
// it as it was hidden, and the save was refused, so the game goes on (and saves at the next
// hide). Asked once after each close.
int32_t dravik_web_keep_running();
// The browser's languages, the most wanted first, joined by commas (malloc'd; the caller frees).
char* dravik_web_languages();

// The game's WinMain has returned.
void dravik_web_ended();

}  // extern "C"
