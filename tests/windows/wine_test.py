#!/usr/bin/env python3
"""The Windows build as a Windows program: unpacked from its zip and run under wine on a
virtual X display, checked against the Linux build.

  wine_test.py --linux build/dravik --zip build-windows/Dravik-1.0.0-windows-x64.zip \
               --installer build-windows/Dravik-1.0.0-windows-x64-setup.exe \
               --work build-windows/wine-test

Replays (the same scripts and seeds on both) must leave the same registry file byte for byte
and the same screens pixel for pixel; a damaged hive is moved aside; a refused save keeps the
old file; the help page is copied
for the browser; a second start brings the first forward and leaves; the real window takes
clicks through the X server; the installer installs the game with its Start-menu entry and
the uninstaller removes it. Wine runs in a private prefix under the work folder, and its
server is ended between the cases.
"""

import argparse
import contextlib
import glob
import os
import pty
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

REPLAYS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "replays")
# Wine's first start in a new prefix and a busy 2-core machine both take their time.
PATIENCE = 120


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Wine:
    """A private wine prefix, a virtual display, and the unpacked Windows program."""

    def __init__(self, work, zip_path):
        self.work = work
        self.env = dict(os.environ)
        self.env.update({
            "WINEPREFIX": os.path.join(work, "prefix"),
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No Mono or Gecko to offer: wine asks nothing and installs nothing.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=",
        })
        for name in ("DRAVIK_DEVICE", "DRAVIK_SCRIPT", "DRAVIK_DATA_DIR", "DRAVIK_TRACE"):
            self.env.pop(name, None)
        self.display = None
        self.xvfb = None
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(os.path.join(work, "unpacked"))
        folders = glob.glob(os.path.join(work, "unpacked", "Dravik-*"))
        check(len(folders) == 1, "the zip holds not one Dravik folder: %s" % folders)
        self.folder = folders[0]
        self.exe = os.path.join(self.folder, "dravik.exe")

    def start(self):
        self.start_display()
        self.env["DISPLAY"] = self.display
        started = time.monotonic()
        subprocess.run(["wineboot", "--init"], env=self.env, check=True, timeout=600,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.end_server()
        users = [u for u in glob.glob(os.path.join(self.env["WINEPREFIX"], "drive_c", "users", "*"))
                 if os.path.basename(u) != "Public"]
        check(len(users) == 1, "the prefix has not one user: %s" % users)
        self.profile = users[0]
        self.roaming = os.path.join(self.profile, "AppData", "Roaming")
        self.local = os.path.join(self.profile, "AppData", "Local")
        print("wine prefix ready in %.0f s" % (time.monotonic() - started), flush=True)

    def start_display(self):
        for number in range(140, 200):
            if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
                continue
            xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and xvfb.poll() is None:
                if subprocess.run(["xdpyinfo", "-display", ":%d" % number], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0:
                    self.display, self.xvfb = ":%d" % number, xvfb
                    return
                time.sleep(0.1)
            xvfb.kill()
            xvfb.wait()
        raise Failure("no virtual display could be started")

    def end_server(self):
        """Ends every process of the prefix: the server's own kill, then any left over."""
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        try:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=PATIENCE,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass
        leftover = self.processes()
        for pid in leftover:
            with contextlib.suppress(OSError):
                os.kill(pid, signal.SIGKILL)
        if leftover:
            subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    def processes(self, name=None):
        """The ids of the processes running in this prefix (of the program `name`)."""
        wanted = ("WINEPREFIX=" + self.env["WINEPREFIX"]).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as f:
                    if wanted not in f.read().split(b"\0"):
                        continue
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    command = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
            except OSError:
                continue
            program = command.split(" ", 1)[0].replace("\\", "/").rsplit("/", 1)[-1]
            if name is None or program.lower() == name.lower():
                found.append(int(entry))
        return found

    def stop(self):
        try:
            self.end_server()
        finally:
            if self.xvfb is not None:
                self.xvfb.kill()
                self.xvfb.wait()

    def hive_folder(self):
        return os.path.join(self.roaming, "Dravik")

    def fresh_user(self):
        """A user who never played: no saved state, no help copied."""
        shutil.rmtree(self.hive_folder(), ignore_errors=True)
        shutil.rmtree(os.path.join(self.local, "Dravik"), ignore_errors=True)

    def run(self, arguments, cwd, extra=None, timeout=PATIENCE, largest_file=None):
        env = dict(self.env)
        env.update(extra or {})

        def limit():
            # No file may grow past `largest_file` bytes: a full disk, as the program sees it.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (largest_file, largest_file))

        # Into files, not pipes: a helper wine starts for the program may keep a pipe open
        # long after the program itself has ended.
        with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
            result = subprocess.run(["wine", self.exe] + arguments, cwd=cwd, env=env,
                                    stdout=out, stderr=err, timeout=timeout,
                                    preexec_fn=limit if largest_file is not None else None)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(result.args, result.returncode, out.read(),
                                               err.read())

    def popen(self, arguments, cwd, extra=None):
        env = dict(self.env)
        env.update(extra or {})
        # Its output goes to files in `cwd`: a pipe nobody reads would stop it once full.
        game = subprocess.Popen(["wine", self.exe] + arguments, cwd=cwd, env=env,
                                stdout=open(os.path.join(cwd, "game.out"), "w"),
                                stderr=open(os.path.join(cwd, "game.err"), "w"))
        game.errors = os.path.join(cwd, "game.err")
        return game


def linux_run(linux, arguments, cwd, home, extra=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DRAVIK_DEVICE", "DRAVIK_SCRIPT", "DRAVIK_DATA_DIR", "DRAVIK_TRACE", "DISPLAY")}
    for name in ("data", "run", "cache"):
        os.makedirs(os.path.join(home, name), mode=0o700, exist_ok=True)
    env.update({"XDG_DATA_HOME": os.path.join(home, "data"),
                "XDG_RUNTIME_DIR": os.path.join(home, "run"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"),
                "HOME": home})
    env.update(extra or {})
    return subprocess.run([linux] + arguments, cwd=cwd, env=env, capture_output=True, text=True,
                          timeout=PATIENCE)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def replays():
    """(name, seed, [script of each run]): a run after the first resumes the first's state."""
    found = []
    for path in sorted(glob.glob(os.path.join(REPLAYS_DIR, "*.txt"))):
        text = open(path).read()
        seed = None
        for line in text.splitlines():
            if line.startswith("# seed "):
                seed = line.split()[2]
        check(seed is not None, "%s names no seed" % path)
        runs = [part for part in text.split("# next run\n")]
        found.append((os.path.splitext(os.path.basename(path))[0], seed, runs))
    return found


def headless(script_name):
    return {"DRAVIK_DEVICE": "headless", "DRAVIK_SCRIPT": script_name}


def fontconfig_complaints(stderr):
    return [line for line in stderr.splitlines() if "Fontconfig" in line or "fontconfig" in line]


# The cases --------------------------------------------------------------------------------

def case_version(wine, args, scratch):
    result = wine.run(["--version"], scratch)
    check(result.returncode == 0, "--version ended with %d" % result.returncode)
    linux = subprocess.run([args.linux, "--version"], capture_output=True, text=True)
    check(result.stdout.replace("\r\n", "\n") == linux.stdout,
          "--version says %r on Windows and %r on Linux" % (result.stdout, linux.stdout))
    wrong = wine.run(["--depth", "5"], scratch)
    check(wrong.returncode == 2, "a wrong option ended with %d, not 2" % wrong.returncode)


def case_zip(wine, args, scratch):
    with zipfile.ZipFile(args.zip) as archive:
        names = archive.namelist()
    top = os.path.basename(wine.folder)
    for wanted in ("dravik.exe", "README.txt", "LICENSE.txt", "data/Dravik.htc",
                   "data/Dravik.de.htc", "data/Dravik.pt-BR.htc", "data/Dravik_bomb.wav",
                   "data/help/logo.png", "fonts/fonts.conf",
                   "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"):
        check("%s/%s" % (top, wanted) in names, "the zip lacks %s" % wanted)
    # System DLLs only: the program is one file.
    dlls = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", wine.exe], capture_output=True,
                          text=True).stdout
    imported = sorted({line.split(":", 1)[1].strip().lower() for line in dlls.splitlines()
                       if "DLL Name:" in line})
    allowed = {"advapi32.dll", "bcrypt.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
               "msvcrt.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll",
               "user32.dll", "version.dll", "winmm.dll"}
    check(set(imported) <= allowed, "dravik.exe needs DLLs beside the system's: %s"
          % sorted(set(imported) - allowed))
    sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", wine.exe], capture_output=True,
                              text=True).stdout
    check(".rsrc" in sections, "dravik.exe carries no resources (its icon)")
    # A windowed program: Windows opens no console window for it.
    check("(Windows GUI)" in dlls, "dravik.exe is not a windowed program: %s"
          % [line for line in dlls.splitlines() if "Subsystem" in line])


def case_replays(wine, args, scratch):
    for name, seed, runs in replays():
        windows_dir = os.path.join(scratch, name, "windows")
        linux_dir = os.path.join(scratch, name, "linux")
        linux_home = os.path.join(scratch, name, "linux-home")
        for folder in (windows_dir, linux_dir):
            os.makedirs(folder)
        wine.fresh_user()
        for index, script in enumerate(runs):
            script_name = "run%d.txt" % index
            for folder in (windows_dir, linux_dir):
                with open(os.path.join(folder, script_name), "w") as f:
                    f.write(script)
            on_linux = linux_run(args.linux, ["--seed", seed], linux_dir, linux_home,
                                 headless(script_name))
            check(on_linux.returncode == 0, "%s run %d on Linux ended with %d: %s"
                  % (name, index, on_linux.returncode, on_linux.stderr))
            on_windows = wine.run(["--seed", seed], windows_dir, headless(script_name))
            check(on_windows.returncode == 0, "%s run %d under wine ended with %d: %s"
                  % (name, index, on_windows.returncode, on_windows.stderr))
            complaints = fontconfig_complaints(on_windows.stderr)
            check(not complaints, "fontconfig complains: %s" % complaints)
            linux_hive = read(os.path.join(linux_home, "data", "dravik", "registry.reg"))
            windows_hive = read(os.path.join(wine.hive_folder(), "registry.reg"))
            check(linux_hive == windows_hive, "%s run %d: the saved registry differs (%d bytes "
                  "on Linux, %d on Windows)" % (name, index, len(linux_hive), len(windows_hive)))
        shots = sorted(f for f in os.listdir(linux_dir) if f.endswith(".png"))
        check(shots, "%s took no screenshot" % name)
        for shot in shots:
            other = os.path.join(windows_dir, shot)
            check(os.path.exists(other), "%s: %s was not taken under wine" % (name, shot))
            check(read(os.path.join(linux_dir, shot)) == read(other),
                  "%s: %s differs between Linux and Windows" % (name, shot))
        print("  %s: %d runs, %d screens, the same on both" % (name, len(runs), len(shots)),
              flush=True)


def names_hive():
    """A saved game on a full board, with high scores under names in several scripts: the
    game starts with its "Game Over" box."""
    record = bytearray(3164)
    for column in range(9):
        for row in range(9):
            struct.pack_into("<i", record, 4 + (column * 10 + row) * 24, 1 + (column + 3 * row) % 7)
    names = ["Anna", "Zo\u00eb", "\u0141ukasz", "\u0418\u0440\u0438\u043d\u0430", "Jos\u00e9",
             "Fran\u00e7oise", "J\u00fcrgen", "Chiara", "Sjoerd", "Ana Lu\u00edsa"]
    for rank, name in enumerate(names):
        struct.pack_into("<i", record, 2404 + rank * 68, 1000 - 10 * rank)
        text = name.encode("utf-16-le")
        record[2408 + rank * 68:2408 + rank * 68 + len(text)] = text
    struct.pack_into("<i", record, 3096, 1)  # animated moves
    struct.pack_into("<i", record, 3100, 1)  # level 1
    return ("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ostrel\\Dravik]\n"
            "\"Version\"=dword:00000006\n\"State\"=hex:%s\n"
            "\"FullBoardCounted\"=dword:00000000\n\"Shapes\"=dword:00000000\n"
            % ",".join("%02x" % b for b in record)).encode("latin-1")


def case_languages(wine, args, scratch):
    # The Windows user's language (wine's, from the locale it is started in) chooses the game's,
    # with the fall-back from a country's language to the language and from one the game lacks
    # to English: every screen as the Linux build draws it started with --language.
    tour = os.path.join(os.path.dirname(REPLAYS_DIR), "..", "web", "replays", "languages.txt")
    # Wine takes the locale it starts in only when the C library has it: the locales are made
    # here, from Debian's locales package, and found through LOCPATH.
    locales = os.path.join(scratch, "locales")
    os.makedirs(locales)
    for name in ("de_DE", "pt_BR", "fr_CA", "ru_RU", "es_ES", "it_IT", "nl_NL", "pl_PL",
                 "ja_JP"):
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8",
                        os.path.join(locales, name + ".UTF-8")], check=True, timeout=PATIENCE,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for locale, language in (("de_DE.UTF-8", "de"), ("pt_BR.UTF-8", "pt-BR"),
                             ("fr_CA.UTF-8", "fr"), ("ru_RU.UTF-8", "ru"), ("es_ES.UTF-8", "es"),
                             ("it_IT.UTF-8", "it"), ("nl_NL.UTF-8", "nl"), ("pl_PL.UTF-8", "pl"),
                             ("ja_JP.UTF-8", "en")):
        windows_dir = os.path.join(scratch, locale, "windows")
        linux_dir = os.path.join(scratch, locale, "linux")
        linux_home = os.path.join(scratch, locale, "linux-home")
        for folder in (windows_dir, linux_dir):
            os.makedirs(folder)
            shutil.copy(tour, os.path.join(folder, "tour.txt"))
        os.makedirs(os.path.join(linux_home, "data", "dravik"), mode=0o700)
        with open(os.path.join(linux_home, "data", "dravik", "registry.reg"), "wb") as f:
            f.write(names_hive())
        wine.fresh_user()
        os.makedirs(wine.hive_folder())
        with open(os.path.join(wine.hive_folder(), "registry.reg"), "wb") as f:
            f.write(names_hive())
        on_linux = linux_run(args.linux, ["--seed", "42", "--language", language], linux_dir,
                             linux_home, headless("tour.txt"))
        check(on_linux.returncode == 0, "%s on Linux ended with %d: %s"
              % (language, on_linux.returncode, on_linux.stderr))
        locale_env = dict(headless("tour.txt"), LOCPATH=locales, LANG=locale, LC_ALL="",
                          LC_MESSAGES="", LANGUAGE="")
        on_windows = wine.run(["--seed", "42"], windows_dir, locale_env)
        check(on_windows.returncode == 0, "%s under wine ended with %d: %s"
              % (locale, on_windows.returncode, on_windows.stderr))
        shots = sorted(f for f in os.listdir(linux_dir) if f.endswith(".png"))
        check(len(shots) == 6, "the tour took %d screens on Linux, not 6" % len(shots))
        for shot in shots:
            other = os.path.join(windows_dir, shot)
            check(os.path.exists(other), "%s: %s was not taken under wine" % (locale, shot))
            check(read(os.path.join(linux_dir, shot)) == read(other),
                  "%s: %s differs from the Linux build's in %s" % (locale, shot, language))
        print("  %s: %d screens in %s, the same as on Linux" % (locale, len(shots), language),
              flush=True)


def case_damaged_hive(wine, args, scratch):
    wine.fresh_user()
    folder = wine.hive_folder()
    os.makedirs(folder)
    hive = os.path.join(folder, "registry.reg")
    damaged = [b"\xff\xfenot a registry file\r\n", b"REGEDIT4\n\n[HKEY_CURRENT_USER\n\x00\x01"]
    with open(os.path.join(scratch, "close.txt"), "w") as f:
        f.write("close\n")
    for index, content in enumerate(damaged):
        with open(hive, "wb") as f:
            f.write(content)
        result = wine.run([], scratch, headless("close.txt"))
        check(result.returncode == 0, "the game on a damaged hive ended with %d" % result.returncode)
        kept = hive + (".bad" if index == 0 else ".bad.1")
        check(os.path.exists(kept) and read(kept) == content,
              "the damaged hive was not kept as %s" % os.path.basename(kept))
        check("moved to" in result.stderr, "no word of the damaged hive: %r" % result.stderr)
        check(read(hive).startswith(b"REGEDIT4\n"), "no fresh hive after the damaged one")
    # The first one kept is never replaced by the later one.
    check(read(hive + ".bad") == damaged[0], "the first damaged hive kept was replaced")


def case_refused_save(wine, args, scratch):
    # A full disk at the close: the old file stays byte for byte, no temporary file is left,
    # standard error says what was lost, and the game still ends cleanly. Wine's own server
    # writes its files too, so it is started first, without the limit.
    wine.fresh_user()
    with open(os.path.join(scratch, "close.txt"), "w") as f:
        f.write("close\n")
    with open(os.path.join(scratch, "move.txt"), "w") as f:
        f.write("tap 236 148\ntap 36 68\nwait 5000\nclose\n")
    first = wine.run(["--seed", "42"], scratch, headless("close.txt"))
    check(first.returncode == 0, "the first game ended with %d" % first.returncode)
    hive = os.path.join(wine.hive_folder(), "registry.reg")
    before = read(hive)
    server = subprocess.Popen(["wineserver", "-f", "-p"], env=wine.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        refused = wine.run(["--seed", "42"], scratch, headless("move.txt"), largest_file=4096)
    finally:
        wine.end_server()
        server.wait(timeout=PATIENCE)
    check(refused.returncode == 0, "the game whose save was refused ended with %d: %s"
          % (refused.returncode, refused.stderr))
    check("the game was not saved" in refused.stderr, "no word of the lost save: %r"
          % refused.stderr[-2000:])
    check(read(hive) == before, "the old registry file was changed")
    others = sorted(set(os.listdir(wine.hive_folder())) - {"registry.reg"})
    check(not others, "left in the folder: %s" % others)


def case_help(wine, args, scratch):
    wine.fresh_user()
    with open(os.path.join(scratch, "help.txt"), "w") as f:
        f.write("key alt+h\nkey h\nwait 200\nclose\n")
    result = wine.run([], scratch, headless("help.txt"))
    check(result.returncode == 0, "the game ended with %d after the help" % result.returncode)
    page = os.path.join(wine.local, "Dravik", "help", "Dravik.html")
    check(os.path.exists(page), "the help page was not copied for the browser")
    text = open(page, encoding="latin-1").read()
    check(text == read(os.path.join(wine.folder, "data", "Dravik.htc")).decode("latin-1"),
          "the copied page is not the help file")
    check(os.path.exists(os.path.join(wine.local, "Dravik", "help", "help", "logo.png")),
          "the help page's pictures were not copied beside it")
    # The player is told where a Windows game keeps its saved game, and nothing of the tools
    # that build it.
    check("%APPDATA%\\Dravik\\registry.reg" in text, "the help page names no Windows saved game")
    builders = [word for word in ("tools/", "cmake", "apt-get") if word in text]
    check(not builders, "the help page speaks of building the game: %s" % builders)


def case_help_in_language(wine, args, scratch):
    # With --language de, Hilfe > Spielanleitung copies the German page (data/Dravik.de.htc)
    # for the browser under its own name; a language without a page gets the English one.
    for language, keys, wanted in (("de", "key alt+h\nkey s\n", "Dravik.de"),
                                   ("pt-BR", "key f1\n", "Dravik.pt-BR"),
                                   ("fr-CA", "key f1\n", "Dravik.fr"),
                                   ("en", "key f1\n", "Dravik")):
        wine.fresh_user()
        with open(os.path.join(scratch, "help.txt"), "w") as f:
            f.write(keys + "wait 200\nclose\n")
        result = wine.run(["--language", language], scratch, headless("help.txt"))
        check(result.returncode == 0, "the game in %s ended with %d after the help"
              % (language, result.returncode))
        folder = os.path.join(wine.local, "Dravik", "help")
        pages = sorted(name for name in os.listdir(folder) if name.endswith(".html"))
        check(pages == [wanted + ".html"], "in %s the help copied %s, not %s.html"
              % (language, pages, wanted))
        check(read(os.path.join(folder, wanted + ".html")) ==
              read(os.path.join(wine.folder, "data", wanted + ".htc")),
              "the copied page is not %s.htc" % wanted)
        check(os.path.exists(os.path.join(folder, "help", "logo.png")),
              "the %s page's pictures were not copied beside it" % language)


def x_windows(wine, name="Dravik", by="--name"):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", by, "^%s$" % name],
                            env=wine.env, capture_output=True, text=True)
    return [int(w) for w in result.stdout.split()]


def await_window(wine, game, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        found = x_windows(wine)
        if found:
            # A moment for the first frame to be drawn and the window to take input.
            time.sleep(2)
            return found[0]
        if game.poll() is not None:
            raise Failure("the game ended before it showed a window: %s" % open(game.errors).read())
        time.sleep(0.25)
    raise Failure("no window named Dravik within %d s" % patience)


def xdotool(wine, *arguments):
    result = subprocess.run(["xdotool"] + list(arguments), env=wine.env, capture_output=True,
                            text=True)
    check(result.returncode == 0, "xdotool %s: %s" % (" ".join(arguments), result.stderr))
    return result.stdout


def stacking(wine):
    """The root's children, bottom to top, as X ids."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=wine.env, capture_output=True,
                          text=True).stdout
    ids = []
    for line in tree.splitlines():
        line = line.strip()
        if line.startswith("0x"):
            ids.append(int(line.split()[0], 16))
    return list(reversed(ids))  # xwininfo lists the top first


def end_game(game, patience=PATIENCE):
    try:
        return game.wait(timeout=patience)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        raise Failure("the game did not end within %d s" % patience)


@contextlib.contextmanager
def running_game(wine, arguments, cwd, extra=None):
    """The game started with `arguments`; one still running when the block ends is killed."""
    game = wine.popen(arguments, cwd, extra)
    try:
        yield game
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def case_window(wine, args, scratch):
    # Clicks through the X server: a ball moved by two clicks, then the command bar's close
    # button. The saved game is the one the same taps leave on Linux.
    wine.fresh_user()
    with running_game(wine, ["--seed", "42", "--zoom", "1"], scratch) as game:
        window = await_window(wine, game)
        # A second start finds the first, asks it to come forward and leaves.
        cover = subprocess.Popen(["xmessage", "-geometry", "1200x1000+0+0", "-name", "cover",
                                  "covering the game"], env=wine.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and not x_windows(wine, "cover", "--classname"):
                time.sleep(0.1)
            covers = x_windows(wine, "cover", "--classname")
            check(covers, "the covering window never showed")
            xdotool(wine, "windowraise", str(covers[0]))
            time.sleep(0.5)
            order = stacking(wine)
            check(order.index(covers[0]) > order.index(top_level(wine, window)),
                  "the covering window is not above the game")
            second = wine.run(["--seed", "42"], scratch, timeout=PATIENCE)
            check(second.returncode == 0, "the second start ended with %d" % second.returncode)
            check(len(x_windows(wine)) == 1, "the second start opened a window of its own")
            deadline = time.monotonic() + 30
            raised = False
            while time.monotonic() < deadline and not raised:
                order = stacking(wine)
                raised = order.index(top_level(wine, window)) > order.index(covers[0])
                time.sleep(0.1)
            check(raised, "the running game did not come above the covering window")
        finally:
            cover.kill()
            cover.wait()
        play_the_move(wine, window)
        xdotool(wine, "mousemove", "--window", str(window), "626", "12", "click", "1")
        status = end_game(game)
        check(status == 0, "the game closed by its close button ended with %d" % status)
    check(read(os.path.join(wine.hive_folder(), "registry.reg")) == the_move_on_linux(args, scratch),
          "the game the clicks left is not the one the same taps leave on Linux")


# With --seed 42 the black ball in column 5, row 2 moves to the empty top-left cell.
THE_MOVE = ((236, 148), (36, 68))


def play_the_move(wine, window):
    for x, y in THE_MOVE:
        xdotool(wine, "mousemove", "--window", str(window), str(x), str(y), "click", "1")
        time.sleep(1)
    # The ball travels and new balls grow in a second or two; a loaded machine gets far more.
    time.sleep(8)


def the_move_on_linux(args, scratch):
    """The registry file the same taps leave on the Linux build, seed 42."""
    with open(os.path.join(scratch, "taps.txt"), "w") as f:
        f.write("".join("tap %d %d\n" % point for point in THE_MOVE) + "wait 5000\nclose\n")
    linux_home = os.path.join(scratch, "linux-home")
    on_linux = linux_run(args.linux, ["--seed", "42"], scratch, linux_home, headless("taps.txt"))
    check(on_linux.returncode == 0, "the taps on Linux ended with %d" % on_linux.returncode)
    return read(os.path.join(linux_home, "data", "dravik", "registry.reg"))


def case_interrupt(wine, args, scratch):
    # Ctrl+C in the console the game was started from is a close request: it
    # closes in order and saves the move just made (a game ended by the system's default
    # would keep the record saved at start-up, and under wine would still end with status 0).
    # A windowed program started from a terminal gets no console under wine and no Ctrl+C
    # from it, so the game is started as a command prompt starts it: by a console program of
    # the tests' own, console_ctrl.exe, in a terminal of its own (a pseudo-terminal, which
    # wine makes a console), which presses the keys in that console when told. Closing the
    # console window itself cannot be shown (a console under wine has no window), nor Ctrl+Break:
    # wine hands the console's Ctrl+Break to no other process, where it hands on Ctrl+C. The
    # game takes both alike.
    for key, name in ((b"c", "Ctrl+C"),):
        wine.fresh_user()
        master, slave = pty.openpty()
        output = os.path.join(scratch, "console-%s.txt" % key.decode())
        game = subprocess.Popen(["wine", args.console_ctrl, windows_path(wine.exe), "--seed",
                                 "42", "--zoom", "1"], cwd=scratch, env=wine.env, stdin=slave,
                                stdout=slave, stderr=slave, start_new_session=True)
        os.close(slave)
        game.errors = output
        reader = threading.Thread(target=copy_terminal, args=(master, output), daemon=True)
        reader.start()
        try:
            window = await_window(wine, game)
            play_the_move(wine, window)
            os.write(master, key + b"\r\n")
            status = end_game(game)
            check(status == 0, "the game ended with %d after %s" % (status, name))
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
            os.close(master)
            reader.join(timeout=10)
        check(read(os.path.join(wine.hive_folder(), "registry.reg")) ==
              the_move_on_linux(args, scratch),
              "the game closed by %s did not save the move it had made" % name)


def copy_terminal(master, path):
    """Everything the pseudo-terminal `master` shows, into `path`, until it is closed."""
    with open(path, "wb") as f:
        while True:
            try:
                data = os.read(master, 4096)
            except OSError:
                return
            if not data:
                return
            f.write(data)
            f.flush()


def case_help_viewer(wine, args, scratch):
    # Help > How to Play in the real window: the shell opens the copied page with the program
    # registered for pages. Wine's own browser, winebrowser, hands a page to the desktop's
    # xdg-open; here a stand-in xdg-open on PATH writes down what it was given. The prefix
    # has no browser registered for .html (wine's Gecko is left out), so the test registers
    # winebrowser's, as a Windows system with a browser has one.
    wine.fresh_user()
    subprocess.run(["wine", "reg", "add", r"HKCR\.html", "/ve", "/d", "htmlfile", "/f"],
                   env=wine.env, capture_output=True, timeout=PATIENCE, check=True)
    stand_in = os.path.join(scratch, "bin")
    os.makedirs(stand_in)
    opened = os.path.join(scratch, "opened.txt")
    with open(os.path.join(stand_in, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\necho \"$@\" >>'%s'\n" % opened)
    os.chmod(os.path.join(stand_in, "xdg-open"), 0o755)
    path = {"PATH": stand_in + ":" + os.environ["PATH"]}
    with running_game(wine, ["--zoom", "1"], scratch, path) as game:
        window = await_window(wine, game)
        xdotool(wine, "windowfocus", str(window))
        time.sleep(0.5)
        xdotool(wine, "key", "alt+h")
        time.sleep(0.5)
        xdotool(wine, "key", "h")
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and not os.path.exists(opened):
            time.sleep(0.25)
        check(os.path.exists(opened), "no page reached the desktop's browser")
        page = open(opened).read().strip()
        check(page.endswith("/AppData/Local/Dravik/help/Dravik.html"),
              "the browser was given %r, not the copied help page" % page)
        xdotool(wine, "mousemove", "--window", str(window), "626", "12", "click", "1")
        status = end_game(game)
        check(status == 0, "the game ended with %d after the help" % status)


def reg_query(wine, key, value):
    result = subprocess.run(["wine", "reg", "query", key, "/v", value], env=wine.env,
                            capture_output=True, text=True, timeout=PATIENCE)
    return result.stdout if result.returncode == 0 else None


def case_installer(wine, args, scratch):
    wine.fresh_user()
    folder = os.path.join(wine.local, "Programs", "Dravik")
    shortcut = os.path.join(wine.roaming, "Microsoft", "Windows", "Start Menu", "Programs",
                            "Dravik.lnk")
    key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dravik"
    installed = subprocess.run(["wine", args.installer, "/S"], env=wine.env, capture_output=True,
                               text=True, timeout=PATIENCE)
    check(installed.returncode == 0, "the installer ended with %d" % installed.returncode)
    for part in ("dravik.exe", "uninstall.exe", "README.txt", "LICENSE.txt", "data/Dravik.htc",
                 "data/Dravik.de.htc", "data/Dravik.pt-BR.htc", "data/help/logo.png",
                 "fonts/fonts.conf", "fonts/DejaVuSans.ttf"):
        check(os.path.exists(os.path.join(folder, part)), "the installer did not install %s" % part)
    check(os.path.exists(shortcut), "no Start-menu entry")
    link = read(shortcut)
    check("dravik.exe".encode("utf-16-le") in link.lower() or b"dravik.exe" in link.lower(),
          "the Start-menu entry does not start dravik.exe")
    version = reg_query(wine, key, "DisplayVersion")
    check(version is not None and "1." in version, "the uninstaller is not registered")
    size = reg_query(wine, key, "EstimatedSize")
    check(size is not None and "REG_DWORD" in size and int(size.split()[-1], 16) > 1000,
          "the Apps list has no size for the game: %r" % size)
    # Started from the Start menu: the game's window, and no console window with it.
    consoles = start_as_the_desktop_does(wine, shortcut, scratch)
    check(not consoles, "a console came with the game from the Start menu: %s" % consoles)
    # The installed game runs on its own data and fonts.
    exe = os.path.join(folder, "dravik.exe")
    with open(os.path.join(scratch, "close.txt"), "w") as f:
        f.write("wait 300\nshot board.png\nclose\n")
    env = dict(wine.env)
    env.update(headless("close.txt"))
    played = subprocess.run(["wine", exe, "--seed", "42"], cwd=scratch, env=env,
                            capture_output=True, text=True, timeout=PATIENCE)
    check(played.returncode == 0, "the installed game ended with %d" % played.returncode)
    check(not fontconfig_complaints(played.stderr), "fontconfig complains about the installed game")
    check(os.path.exists(os.path.join(wine.hive_folder(), "registry.reg")),
          "the installed game saved nothing")
    # The uninstaller copies itself away and removes the program in the background.
    subprocess.run(["wine", os.path.join(folder, "uninstall.exe"), "/S"], env=wine.env,
                   capture_output=True, timeout=PATIENCE)
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline and os.path.exists(folder):
        time.sleep(0.5)
    if os.path.exists(folder):
        raise Failure("the uninstaller left %s" % os.listdir(folder))
    check(not os.path.exists(shortcut), "the uninstaller left the Start-menu entry")
    check(reg_query(wine, key, "DisplayVersion") is None, "the uninstaller left its registry key")
    check(os.path.exists(os.path.join(wine.hive_folder(), "registry.reg")),
          "the uninstaller removed the player's saved game")
    own = os.path.join(wine.local, "Dravik")
    check(not os.path.exists(own), "the uninstaller left %s" % sorted(snapshot(own)))


def pe_resource(path, kind):
    """The raw bytes of `path`'s first resource of type `kind` (16 version, 24 manifest)."""
    result = subprocess.run(["wrestool", "-x", "--raw", "-t", str(kind), path],
                            capture_output=True)
    check(result.returncode == 0 and result.stdout, "%s has no resource of type %d"
          % (os.path.basename(path), kind))
    return result.stdout


def version_strings(data):
    """The fixed file version and the strings of a VS_VERSIONINFO resource."""
    def node(offset):
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        end = data.index(b"\0\0", offset + 6)
        while (end - offset) % 2:
            end = data.index(b"\0\0", end + 1)
        key = data[offset + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        return length, value_length, kind, key, value

    length, value_length, _, key, value = node(0)
    check(key == "VS_VERSION_INFO", "the version resource starts with %r" % key)
    signature, _, ms, ls = struct.unpack_from("<IIII", data, value)
    check(signature == 0xFEEF04BD, "the version resource has no fixed file information")
    fixed = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    strings = {}

    def walk(offset, end):
        while offset < end:
            length, value_length, kind, key, value = node(offset)
            if length == 0:
                break
            if kind == 1 and value_length and key not in ("StringFileInfo", "VarFileInfo"):
                text = data[value:value + 2 * value_length].decode("utf-16-le")
                strings[key] = text.rstrip("\0")
            else:
                walk(value + (value_length if kind == 0 else 0), offset + length)
            offset = (offset + length + 3) & ~3

    walk((value + value_length + 3) & ~3, length)
    return fixed, strings


def case_version_info(wine, args, scratch):
    # Explorer's Properties > Details shows these.
    version = subprocess.run([args.linux, "--version"], capture_output=True,
                             text=True).stdout.split()[-1]
    for path, original in ((wine.exe, "dravik.exe"),
                           (args.installer, os.path.basename(args.installer))):
        fixed, strings = version_strings(pe_resource(path, 16))
        check(fixed == tuple(int(n) for n in version.split(".")) + (0,),
              "%s: the file version is %s" % (original, fixed))
        for key, wanted in (("ProductVersion", version), ("FileVersion", version),
                            ("ProductName", "Dravik"), ("OriginalFilename", original)):
            check(strings.get(key) == wanted, "%s: %s is %r, not %r"
                  % (original, key, strings.get(key), wanted))
        check("Dravik" in strings.get("FileDescription", ""), "%s: no description" % original)
        check("The Dravik authors" in strings.get("LegalCopyright", ""),
              "%s: the copyright is %r" % (original, strings.get("LegalCopyright")))
    manifest = pe_resource(wine.exe, 24).decode("utf-8")
    for wanted in ('level="asInvoker"', ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"):
        check(wanted in manifest, "the manifest of dravik.exe lacks %s" % wanted)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def start_as_the_desktop_does(wine, target, scratch):
    """`target` (a program or a shortcut, a unix path) opened by a windowed program, as
    Explorer and the Start menu open it: no console is there to share. Waits for the game's
    window, watching all the while for a console window or a console host of the prefix, then
    closes the game; returns what consoles were seen."""
    target = subprocess.run(["winepath", "-w", target], env=wine.env, capture_output=True,
                            text=True, timeout=PATIENCE).stdout.strip()
    consoles = []
    starter = subprocess.Popen(["wine", "rundll32", "shell32.dll,ShellExec_RunDLL", target],
                               env=wine.env, cwd=scratch, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + PATIENCE
        window = None
        while time.monotonic() < deadline and window is None:
            consoles += x_windows(wine, "conhost.exe", "--class")
            consoles += wine.processes("conhost.exe")
            found = x_windows(wine)
            window = found[0] if found else None
            time.sleep(0.05)
        check(window is not None, "no window named Dravik within %d s" % PATIENCE)
        time.sleep(2)
        consoles += x_windows(wine, "conhost.exe", "--class") + wine.processes("conhost.exe")
        # Game > Exit by its key: the window's size is the desktop's choice here.
        xdotool(wine, "windowfocus", str(window))
        time.sleep(0.5)
        xdotool(wine, "key", "ctrl+q")
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and wine.processes("dravik.exe"):
            time.sleep(0.25)
        check(not wine.processes("dravik.exe"), "the game did not close by its close button")
    finally:
        if starter.poll() is None:
            starter.kill()
        starter.wait()
    return sorted(set(consoles))


def case_no_console(wine, args, scratch):
    # Started from the desktop (the unpacked zip's program, opened by a windowed program), the
    # game opens its window and no console window, not even for a moment.
    wine.fresh_user()
    consoles = start_as_the_desktop_does(wine, wine.exe, scratch)
    check(not consoles, "a console came with the game: %s" % consoles)


def snapshot(folder):
    """Every file under `folder`: its relative path and its bytes."""
    found = {}
    for here, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(here, name)
            found[os.path.relpath(path, folder)] = read(path)
    return found


def install(wine, args, folder=None):
    """The installer run silently (into `folder`, else its default); its exit status."""
    command = ["wine", args.installer, "/S"]
    if folder is not None:
        command.append("/D=" + windows_path(folder))
    result = subprocess.run(command, env=wine.env, capture_output=True, timeout=PATIENCE)
    return result.returncode


def uninstall(wine, folder, in_place=False):
    """The uninstaller run silently. `in_place` runs it where it is (`_?=`), so its exit
    status is its own; otherwise it copies itself away first, as it does for a player, and
    every process of the prefix is waited for (so no game may be running)."""
    command = ["wine", os.path.join(folder, "uninstall.exe"), "/S"]
    if in_place:
        command.append("_?=" + windows_path(folder))
    result = subprocess.run(command, env=wine.env, capture_output=True, timeout=PATIENCE)
    if not in_place:
        # Its copy runs on after it: every process of the prefix is waited for.
        subprocess.run(["wineserver", "-w"], env=wine.env, timeout=PATIENCE)
    return result.returncode


# The player's own files in the folder they install into, beside the game's and in each of
# its folders, one of them named as a file of the game's kind.
PLAYERS_FILES = {
    "my-notes.txt": b"moves to try\r\n",
    os.path.join("data", "my-notes.txt"): b"the player's notes\r\n",
    os.path.join("data", "help", "my-picture.png"): b"\x89PNG not the game's\r\n",
    os.path.join("fonts", "MyFont.ttf"): b"\x00\x01\x00\x00 a font of the player's",
    os.path.join("music", "song.wav"): b"RIFF the player's own",
}


def case_uninstall_keeps_players_files(wine, args, scratch):
    # Installed into a folder of the player's that holds files of theirs in each of the game's
    # folders and beside them, then removed: the player's files are all there, byte for byte,
    # with the folders that hold them; the game's files, its help copy and its font cache
    # are gone; the saved game stays.
    wine.fresh_user()
    folder = os.path.join(wine.profile, "MyStuff")
    shutil.rmtree(folder, ignore_errors=True)
    for name, content in PLAYERS_FILES.items():
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
    check(install(wine, args, folder) == 0, "the installer into the player's folder failed")
    installed = set(snapshot(folder)) - set(PLAYERS_FILES)
    check("dravik.exe" in installed and os.path.join("data", "Dravik.htc") in installed,
          "the installer did not install into the player's folder: %s" % sorted(installed))
    # A game played there leaves its help copy and its font cache.
    with open(os.path.join(scratch, "help.txt"), "w") as f:
        f.write("key alt+h\nkey h\nwait 200\nclose\n")
    env = dict(wine.env)
    env.update(headless("help.txt"))
    played = subprocess.run(["wine", os.path.join(folder, "dravik.exe")], cwd=scratch, env=env,
                            capture_output=True, timeout=PATIENCE)
    check(played.returncode == 0, "the installed game ended with %d" % played.returncode)
    own = os.path.join(wine.local, "Dravik")
    for made in ("help", "fontconfig"):
        check(os.path.isdir(os.path.join(own, made)), "the game made no %s in %s" % (made, own))
    saved = read(os.path.join(wine.hive_folder(), "registry.reg"))

    uninstall(wine, folder)
    left = snapshot(folder)
    check(left == PLAYERS_FILES, "after the uninstaller: %s missing or changed, %s left over"
          % (sorted(n for n in PLAYERS_FILES if left.get(n) != PLAYERS_FILES[n]),
             sorted(set(left) - set(PLAYERS_FILES))))
    check(not os.path.exists(own), "the uninstaller left %s: %s" % (own, snapshot(own)))
    check(read(os.path.join(wine.hive_folder(), "registry.reg")) == saved,
          "the uninstaller changed the player's saved game")


def folder_state(folder):
    """Every file under `folder` with its bytes and its modification time."""
    return {name: (content, os.stat(os.path.join(folder, name)).st_mtime_ns)
            for name, content in snapshot(folder).items()}


def case_running_game(wine, args, scratch):
    # Over a running game the installer and the uninstaller change nothing and ask the player
    # to close it: silently they give up (status 2), asked they wait for Retry, then go on.
    wine.fresh_user()
    folder = os.path.join(wine.local, "Programs", "Dravik")
    check(install(wine, args) == 0, "the first installation failed")
    # Dated otherwise than the installer dates them, so that a file it wrote again would show.
    for name in snapshot(folder):
        os.utime(os.path.join(folder, name), (1000000000, 1000000000))
    before = folder_state(folder)
    exe = os.path.join(folder, "dravik.exe")
    env = dict(wine.env)
    game = subprocess.Popen(["wine", exe, "--zoom", "1"], cwd=scratch, env=env,
                            stdout=open(os.path.join(scratch, "game.out"), "w"),
                            stderr=open(os.path.join(scratch, "game.err"), "w"))
    game.errors = os.path.join(scratch, "game.err")
    setup = None
    try:
        window = await_window(wine, game)
        check(install(wine, args) == 2, "the silent installer did not give up over the game")
        check(uninstall(wine, folder, in_place=True) == 2,
              "the silent uninstaller did not give up over the game")
        check(folder_state(folder) == before, "a file changed while the game ran")
        # Asked: a box waits over the running game until the game is closed and Retry chosen.
        setup = subprocess.Popen(["wine", args.installer], env=wine.env, cwd=scratch,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        box = await_other_window(wine, SETUP_TITLE, setup, "the box")
        width, height = window_size(wine, box)
        check(width < 480 and height < 240, "the installer showed a %dx%d window, not a box"
              % (width, height))
        time.sleep(2)
        check(setup.poll() is None and folder_state(folder) == before,
              "the installer did not wait for the game")
        xdotool(wine, "mousemove", "--window", str(window), "626", "12", "click", "1")
        check(end_game(game) == 0, "the game did not close by its close button")
        # Retry: the box goes and the wizard comes; Enter goes through its pages (Next, I
        # Agree, Install, and Finish with "Run Dravik" ticked), which starts the game.
        press(wine, box, "Return")
        for page in ("welcome", "licence", "folder"):
            wizard = await_other_window(wine, SETUP_TITLE, setup, "the %s page" % page,
                                        wide=True)
            press(wine, wizard, "Return")
            time.sleep(1.5)
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and folder_state(folder) == before:
            time.sleep(0.5)
        time.sleep(3)
        wizard = await_other_window(wine, SETUP_TITLE, setup, "the finish page", wide=True)
        press(wine, wizard, "Return")
        check(setup.wait(timeout=PATIENCE) == 0, "the installer did not finish")
        check(snapshot(folder) == {n: c for n, (c, _) in before.items()},
              "the installation after Retry is not the same files")
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and not x_windows(wine):
            time.sleep(0.25)
        started = x_windows(wine)
        check(started, "Finish with \"Run Dravik\" did not start the game")
        time.sleep(2)
        xdotool(wine, "mousemove", "--window", str(started[0]), "626", "12", "click", "1")
    finally:
        for process in (game, setup):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()


# The installer's windows: its box, and its wizard, whose title may carry the page's after it.
SETUP_TITLE = "Dravik .* Setup.*"


def await_other_window(wine, title, process, what, wide=False, patience=PATIENCE):
    """A visible window whose name matches `title` (`wide`: one wider than a box), while
    `process` runs: `what` it shows."""
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        for window in x_windows(wine, title):
            if not wide or window_size(wine, window)[0] >= 480:
                return window
        check(process.poll() is None, "the installer ended with %s" % process.poll())
        time.sleep(0.25)
    raise Failure("no window %r showing %s within %d s" % (title, what, patience))


def window_size(wine, window):
    geometry = xdotool(wine, "getwindowgeometry", "--shell", str(window))
    values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    return int(values["WIDTH"]), int(values["HEIGHT"])


def press(wine, window, key):
    xdotool(wine, "windowfocus", str(window))
    time.sleep(0.3)
    xdotool(wine, "key", key)


# What the Windows build does that no other does, seen in wine's relay log of the calls below
# alone, from a real window's start to its close.
WINDOWS_ONLY_CALLS = ["BCryptGenRandom", "SetProcessDpiAwarenessContext", "SetProcessDpiAwareness",
                      "SetProcessDPIAware", "SetEnvironmentVariableA", "SetEnvironmentVariableW"]
# The DPI awareness contexts as relay prints them: PER_MONITOR_AWARE_V2 (-4), and
# PER_MONITOR_AWARE (-3), which SDL asks for when a system refuses version 2 (wine 8 does).
PER_MONITOR_V2 = "SetProcessDpiAwarenessContext(fffffffffffffffc)"
PER_MONITOR_V1 = "SetProcessDpiAwarenessContext(fffffffffffffffd)"


def case_windows_host(wine, args, scratch):
    # SDL is asked for per-monitor DPI awareness (it makes the process aware of each monitor's
    # own DPI, version 2, and nothing else), the random source is BCryptGenRandom, and the
    # window class variables SDL reads on X11 and Wayland are never set on Windows.
    debug_key = "HKCU\\Software\\Wine\\Debug"
    subprocess.run(["wine", "reg", "add", debug_key, "/v", "RelayInclude", "/t", "REG_SZ", "/d",
                    ";".join(WINDOWS_ONLY_CALLS), "/f"], env=wine.env, check=True,
                   capture_output=True, timeout=PATIENCE)
    try:
        wine.fresh_user()
        with running_game(wine, ["--seed", "42", "--zoom", "1"], scratch,
                          {"WINEDEBUG": "+relay"}) as game:
            window = await_window(wine, game)
            xdotool(wine, "mousemove", "--window", str(window), "626", "12", "click", "1")
            status = end_game(game)
            check(status == 0, "the game closed by its close button ended with %d" % status)
        calls = [line for line in open(game.errors, errors="replace").read().splitlines()
                 if ":Call " in line]
    finally:
        subprocess.run(["wine", "reg", "delete", debug_key, "/v", "RelayInclude", "/f"],
                       env=wine.env, capture_output=True, timeout=PATIENCE)
    check(any(".BCryptGenRandom(" in call for call in calls),
          "the random source is not BCryptGenRandom (relay saw: %s)" % calls[:5])
    awareness = [call for call in calls
                 if ".SetProcessDpi" in call or ".SetProcessDPIAware(" in call]
    check(awareness, "SDL was not told to make the process DPI aware")
    check(PER_MONITOR_V2 in awareness[0], "the first DPI awareness asked for is not per monitor, "
          "version 2: %s" % awareness)
    for before, call in zip(awareness, awareness[1:]):
        check(PER_MONITOR_V2 in call or (PER_MONITOR_V1 in call and PER_MONITOR_V2 in before),
              "a DPI awareness other than per monitor was asked for: %s" % awareness)
    set_variables = [call for call in calls if ".SetEnvironmentVariable" in call]
    check(not [call for call in set_variables if "WMCLASS" in call.upper()],
          "the X11 or Wayland window class variables were set: %s" % set_variables)


def top_level(wine, window):
    """The child of the root that holds `window` (itself, without a window manager)."""
    tree = subprocess.run(["xwininfo", "-id", str(window), "-tree"], env=wine.env,
                          capture_output=True, text=True).stdout
    parent = None
    for line in tree.splitlines():
        if "Parent window id:" in line:
            parent = int(line.split(":")[1].split()[0], 16)
    root = subprocess.run(["xwininfo", "-root"], env=wine.env, capture_output=True,
                          text=True).stdout
    root_id = int(root.split("Window id:")[1].split()[0], 16)
    if parent is None or parent == root_id:
        return window
    return top_level(wine, parent)


CASES = [
    ("the program and its zip", case_zip),
    ("--version and a wrong option", case_version),
    ("replays give the Linux build's screens and registry", case_replays),
    ("the Windows user's language is the game's", case_languages),
    ("a damaged hive is kept aside", case_damaged_hive),
    ("a refused save keeps the old file", case_refused_save),
    ("the help page is copied for the browser", case_help),
    ("the help page in the player's language is copied for the browser", case_help_in_language),
    ("a real window: a second start raises it, clicks play and close it", case_window),
    ("help opens the copied page in the browser", case_help_viewer),
    ("Ctrl+C in its console is a close request", case_interrupt),
    ("the installer installs, the uninstaller removes", case_installer),
    ("version information and manifest", case_version_info),
    ("started from the desktop, no console window", case_no_console),
    ("the uninstaller leaves the player's files", case_uninstall_keeps_players_files),
    ("over a running game the installer asks to close it", case_running_game),
    ("Windows alone: per-monitor DPI awareness, BCryptGenRandom, no X11 or Wayland class",
     case_windows_host),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--installer", required=True)
    parser.add_argument("--console-ctrl", required=True,
                        help="console_ctrl.exe, built from tests/windows/console_ctrl.cpp")
    parser.add_argument("--linux", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--only", help="run only the cases whose title holds this")
    args = parser.parse_args()
    args.linux = os.path.abspath(args.linux)
    args.zip = os.path.abspath(args.zip)
    args.installer = os.path.abspath(args.installer)
    args.console_ctrl = os.path.abspath(args.console_ctrl)
    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    wine = Wine(work, args.zip)
    passed = failed = 0
    started = time.monotonic()

    def interrupted(number, frame):
        raise SystemExit("wine tests: ended by signal %d" % number)

    # A run ended from outside still ends its prefix's processes (the finally below).
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, interrupted)
    try:
        wine.start()
        for index, (title, case) in enumerate(CASES):
            if args.only and args.only not in title:
                continue
            scratch = os.path.join(work, "case%d" % index)
            os.makedirs(scratch)
            began = time.monotonic()
            try:
                case(wine, args, scratch)
                passed += 1
                print("PASSED %s (%.0f s)" % (title, time.monotonic() - began), flush=True)
            except (Failure, subprocess.TimeoutExpired, OSError) as error:
                failed += 1
                print("FAILED %s: %s" % (title, error), flush=True)
            wine.end_server()
    finally:
        wine.stop()
    print("wine tests took %.0f s" % (time.monotonic() - started))
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
