#!/usr/bin/env python3
"""Runs Dravik's speed measurements on a display (tools/measure starts a virtual one) and writes
the table of docs/performance.md. Arguments: the Release build folder and the file to write."""
import datetime
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ZOOM = "2"  # the game and its floor both at 1280 by 960 on a 1280 by 1024 display
STARTS = 5  # start-ups of each program; the median counts
SETTLE_S = 2.0  # after the first frame, before memory and idle are read
IDLE_S = 10.0
BUSY_LIMIT_S = 240  # the loaded-machine loops never outlive this, whatever happens


def monotonic_us():
    return time.monotonic_ns() // 1000


def read_trace(path):
    events = []
    try:
        with open(path) as trace:
            for line in trace:
                parts = line.split()
                if len(parts) == 2:
                    events.append((parts[0], int(parts[1])))
    except FileNotFoundError:
        pass
    return events


def first_event(path, name, patience_s=30.0):
    give_up = time.monotonic() + patience_s
    while time.monotonic() < give_up:
        for what, at in read_trace(path):
            if what == name:
                return at
        time.sleep(0.002)
    return None


def memory_kb(pid):
    rss = pss = None
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            if line.startswith("Pss:"):
                pss = int(line.split()[1])
    return rss, pss


def processor_s(pid):
    # utime and stime of all the process's threads, fields 14 and 15 of /proc/PID/stat.
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def wakeups(pid):
    """Voluntary context switches (a thread went to sleep, so it had been woken) of every
    thread, by thread name."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            name, switches = "?", 0
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("Name:"):
                        name = line.split(None, 1)[1].strip()
                    elif line.startswith("voluntary_ctxt_switches:"):
                        switches = int(line.split()[1])
            counts[f"{name}/{task}"] = switches
        except FileNotFoundError:
            pass
    return counts


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_once(argv, env, measure_idle):
    """Starts a program, times its first frame from the moment before the start, then reads
    its memory and (when asked) its processor time and wake-ups over IDLE_S seconds."""
    with tempfile.TemporaryDirectory(prefix="dravik-measure-") as scratch:
        trace = os.path.join(scratch, "trace")
        run_env = dict(env, DRAVIK_TRACE=trace)
        started = monotonic_us()
        process = subprocess.Popen(argv, env=run_env, stdout=subprocess.DEVNULL)
        try:
            shown = first_event(trace, "present")
            if shown is None:
                raise RuntimeError(f"{argv[0]} showed no frame")
            result = {"startup_ms": (shown - started) / 1000.0}
            time.sleep(SETTLE_S)
            result["rss_kb"], result["pss_kb"] = memory_kb(process.pid)
            if measure_idle:
                presents = len([e for e in read_trace(trace) if e[0] == "present"])
                cpu, woken = processor_s(process.pid), wakeups(process.pid)
                time.sleep(IDLE_S)
                cpu_after, woken_after = processor_s(process.pid), wakeups(process.pid)
                result["idle_cpu_percent"] = 100.0 * (cpu_after - cpu) / IDLE_S
                result["idle_wakeups"] = {
                    name: count - woken.get(name, 0)
                    for name, count in woken_after.items()
                    if count - woken.get(name, 0) > 0
                }
                result["idle_presents"] = (
                    len([e for e in read_trace(trace) if e[0] == "present"]) - presents)
            for what, at in read_trace(trace):
                if what == "refresh-hz":
                    result["refresh_hz"] = at
            return result
        finally:
            stop(process)


def frame_costs(argv, env):
    """The floor program's own frames after its first (upload, clear, copy, present), in ms."""
    with tempfile.TemporaryDirectory(prefix="dravik-measure-") as scratch:
        trace = os.path.join(scratch, "trace")
        process = subprocess.Popen(argv, env=dict(env, DRAVIK_TRACE=trace),
                                   stdout=subprocess.DEVNULL)
        try:
            give_up = time.monotonic() + 60
            costs = []
            while time.monotonic() < give_up:
                costs = [at / 1000.0 for what, at in read_trace(trace) if what == "frame-us"]
                if len(costs) >= 60:
                    break
                time.sleep(0.1)
            return costs
        finally:
            stop(process)


class BusyLoops:
    """A busy loop on every processor, for the loaded-machine rows; each loop ends by itself
    after BUSY_LIMIT_S seconds at the latest, and all of them when the block is left."""

    def __enter__(self):
        loop = f"import time\nend = time.monotonic() + {BUSY_LIMIT_S}\nwhile time.monotonic() < end: pass\n"
        self.loops = [subprocess.Popen([sys.executable, "-c", loop]) for _ in range(os.cpu_count() or 1)]
        time.sleep(0.5)  # every loop running before anything is measured
        return self

    def __exit__(self, *exc):
        for loop in self.loops:
            stop(loop)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * (len(ordered) - 1) + 0.5))]


def run_probe(probe, env):
    """The pacing probe's figures, by name."""
    out = subprocess.run([probe], env=env, check=True, capture_output=True, text=True,
                         timeout=300).stdout
    figures = {}
    for line in out.splitlines():
        name, value = line.split()
        figures[name] = float(value)
    if figures.get("pen_samples", 0) == 0:
        raise RuntimeError("no pen events in the probe's trace: is DRAVIK_TRACE read?")
    return figures


def benchmarks(program):
    """Each benchmark's processor time per call in µs, the median of five repetitions."""
    output = subprocess.run([program, "--benchmark_format=json", "--benchmark_repetitions=5",
                             "--benchmark_report_aggregates_only=true"],
                            check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    return {b["run_name"]: b["cpu_time"] * scale[b["time_unit"]]
            for b in json.loads(output)["benchmarks"] if b.get("aggregate_name") == "median"}


def load_average():
    with open("/proc/loadavg") as load:
        return " ".join(load.read().split()[:3])


def main():
    build, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    game = os.path.join(build, "dravik")
    floor = os.path.join(build, "bench/floor/minimal_window")
    probe = os.path.join(build, "bench/game/sdl_pacing_probe")
    load_before = load_average()

    with tempfile.TemporaryDirectory(prefix="dravik-home-") as home:
        runtime = os.path.join(home, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime,
                   XDG_CACHE_HOME=os.path.join(home, "cache"), SDL_AUDIODRIVER="dummy",
                   DRAVIK_DATA_DIR=os.path.join(build, "resources"))
        env.pop("DRAVIK_DEVICE", None)
        # One start of each first, not counted: both then find their libraries in the page cache.
        start_once([floor, "--zoom", ZOOM], env, False)
        start_once([game, "--zoom", ZOOM], env, False)
        floors, games = [], []
        for i in range(STARTS):
            floors.append(start_once([floor, "--zoom", ZOOM], env, i == 0))
            games.append(start_once([game, "--zoom", ZOOM], env, i == 0))
            frames = frame_costs([floor, "--zoom", ZOOM, "--frames", "60"], env)
        pacing = run_probe(probe, dict(env, DRAVIK_TRACE=os.path.join(home, "probe")))
        # The same probe and the floor's frames again, with a busy loop on every processor.
        with BusyLoops():
            loaded = run_probe(probe, dict(env, DRAVIK_TRACE=os.path.join(home, "probe-loaded")))
            loaded_frames = frame_costs([floor, "--zoom", ZOOM, "--frames", "60"], env)
    if len(frames) == 0 or len(loaded_frames) == 0:
        raise RuntimeError("no frames in the floor's traces: is DRAVIK_TRACE read?")

    engine = benchmarks(os.path.join(build, "bench/engine/engine_bench"))
    repaint = benchmarks(os.path.join(build, "bench/game/game_repaint_bench"))
    frame = benchmarks(os.path.join(build, "bench/game/game_frame_bench"))
    load_after = load_average()

    def median(runs, key):
        return statistics.median(run[key] for run in runs)

    rows = []

    def row(what, figure, floor_text, bound_text, met):
        rows.append(f"| {what} | {figure} | {floor_text} | {bound_text} | {'yes' if met else '**no**'} |")

    start_game, start_floor = median(games, "startup_ms"), median(floors, "startup_ms")
    row(f"start-up to the first frame presented (median of {STARTS})", f"{start_game:.1f} ms",
        f"{start_floor:.1f} ms (minimal SDL2 window)", f"≤ 1.5 × floor ({start_game / start_floor:.2f} ×)",
        start_game <= 1.5 * start_floor)
    for key, label in (("rss_kb", "resident memory after start-up, VmRSS"),
                       ("pss_kb", "resident memory after start-up, Pss")):
        mine, least = median(games, key), median(floors, key)
        row(label, f"{mine / 1024:.1f} MiB", f"{least / 1024:.1f} MiB (minimal SDL2 window)",
            f"≤ 1.5 × floor ({mine / least:.2f} ×)", mine <= 1.5 * least)
    idle, idle_floor = games[0], floors[0]
    row(f"processor time idle for {IDLE_S:.0f} s, board showing", f"{idle['idle_cpu_percent']:.2f} % of a core",
        f"{idle_floor['idle_cpu_percent']:.2f} % (minimal SDL2 window)", "< 1 %",
        idle["idle_cpu_percent"] < 1.0)
    woken = sum(idle["idle_wakeups"].values())
    woken_floor = sum(idle_floor["idle_wakeups"].values())
    detail = ", ".join(f"{k.split('/')[0]} {v}" for k, v in sorted(idle["idle_wakeups"].items())) or "none"
    row(f"wake-ups idle for {IDLE_S:.0f} s, no timer running (voluntary switches, all threads)",
        f"{woken} ({detail}); {idle['idle_presents']} frames", f"{woken_floor} (minimal SDL2 window)",
        "0", woken == 0)
    mean, p99 = pacing["move_interval_mean_ms"], pacing["move_interval_p99_ms"]
    count = int(pacing["move_intervals"])
    row(f"TIMER_MOVE interval, mean of {count}", f"{mean:.2f} ms", "50 ms (the timer's period)",
        "within 1 ms of 50", abs(mean - 50.0) <= 1.0)
    row(f"TIMER_MOVE interval, 99th percentile of {count}", f"{p99:.2f} ms (max {pacing['move_interval_max_ms']:.2f})",
        "50 ms", "≤ 55 ms", p99 <= 55.0)
    refresh = pacing["refresh_hz"]
    frame_ms = 1000.0 / refresh
    samples = int(pacing["pen_samples"])
    row(f"pen event in the SDL back end to its frame presented, 99th percentile of {samples}",
        f"{pacing['pen_latency_p99_ms']:.2f} ms (median {pacing['pen_latency_p50_ms']:.2f})",
        f"{frame_ms:.2f} ms (one refresh at the back end's RefreshRate() {refresh:.0f} Hz)",
        "≤ one refresh", pacing["pen_latency_p99_ms"] <= frame_ms)
    row("of which: pen event to the new frame handed to the back end, 99th percentile",
        f"{pacing['pen_to_frame_p99_ms']:.2f} ms (median {pacing['pen_to_frame_p50_ms']:.2f})",
        "", "(no bound)", True)
    row(f"of which, the floor: one frame of the minimal SDL2 window (upload, copy, present), 99th percentile of {len(frames)}",
        f"{percentile(frames, 0.99):.2f} ms (median {statistics.median(frames):.2f})",
        "", "(no bound)", True)
    busy = os.cpu_count() or 1
    loaded_floor = percentile(loaded_frames, 0.99)
    row(f"loaded machine (a busy loop on each of {busy} processors): pen event to its frame presented, 99th percentile of {int(loaded['pen_samples'])}",
        f"{loaded['pen_latency_p99_ms']:.2f} ms (median {loaded['pen_latency_p50_ms']:.2f}; "
        f"to the frame handed over {loaded['pen_to_frame_p99_ms']:.2f})",
        f"{loaded_floor:.2f} ms (one frame of the minimal SDL2 window under the same load, 99th percentile of {len(loaded_frames)}; median {statistics.median(loaded_frames):.2f})",
        "(no bound)", True)
    copy = repaint["BM_ScreenCopy"]
    full, cell = repaint["BM_GameFullRepaint"], repaint["BM_GameOneCellRepaint"]
    row("paint alone: full repaint, mode 0, headless (InvalidateRect + UpdateWindow, no frame composed)",
        f"{full:.1f} µs", f"{copy:.1f} µs (memcpy of a 640 × 480 32-bit screen)",
        f"({full / copy:.2f} ×; no bound)", True)
    row("paint alone: one-cell repaint, mode 0, headless", f"{cell:.1f} µs",
        f"{copy:.1f} µs (the same copy)", f"({cell / copy:.2f} ×; no bound)", True)
    # The benchmark's sizes are numbered 0 (320 × 240), 1 (640 × 480) and 2 (1280 × 960).
    for size, width, height in ((1, 640, 480), (0, 320, 240), (2, 1280, 960)):
        floor_copy = frame[f"BM_FrameScreenCopy/{size}"]
        whole = frame[f"BM_FrameFullRepaint/{size}"]
        one = frame[f"BM_FrameOneCellRepaint/{size}"]
        mode = "mode 1" if height <= 240 else "mode 0"
        row(f"whole frame, full repaint, {width} × {height} ({mode}): paint, composition, the SDL back end's upload",
            f"{whole:.1f} µs", f"{floor_copy:.1f} µs (memcpy of a {width} × {height} 32-bit screen)",
            f"≤ 3 × floor ({whole / floor_copy:.2f} ×)", whole <= 3 * floor_copy)
        row(f"whole frame, one-cell repaint, {width} × {height} ({mode})", f"{one:.1f} µs",
            f"{floor_copy:.1f} µs (the same copy)", f"≤ 0.3 × floor ({one / floor_copy:.2f} ×)",
            one <= 0.3 * floor_copy)
    row("FindPath, worst case (target walled off, every level flooded)",
        f"{engine['BM_FindPathUnreachable']:.3f} µs", "", "(no bound)", True)
    row("CheckLines, lines on all four axes", f"{engine['BM_CheckLinesFourAxes']:.3f} µs", "", "(no bound)", True)
    row("SpawnPieces, level 79 onto an empty board", f"{engine['BM_SpawnLevel79']:.3f} µs", "", "(no bound)", True)

    machine = (f"{os.cpu_count()} processors (nproc {subprocess.run(['nproc'], capture_output=True, text=True).stdout.strip()}), "
               f"load average {load_before} before and {load_after} after; "
               f"Xvfb 1280 × 1024 × 24, zoom {ZOOM}; display refresh reported by SDL: "
               f"{floors[0].get('refresh_hz', 'none')} Hz")
    table = "\n".join(["| measurement | figure | floor, same run | bound | met |",
                       "|---|---|---|---|---|"] + rows)
    write_document(out, table, machine)
    print(table)


def write_document(out, table, machine):
    """Replaces the part between the markers in `out` (the prose around it stays)."""
    begin, end = "<!-- measured: begin -->", "<!-- measured: end -->"
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    block = f"{begin}\nMeasured {stamp} by `tools/measure`; machine: {machine}.\n\n{table}\n{end}"
    try:
        with open(out) as document:
            text = document.read()
    except FileNotFoundError:
        text = f"# Performance\n\n{begin}\n{end}\n"
    if begin in text and end in text:
        text = text[:text.index(begin)] + block + text[text.index(end) + len(end):]
    else:
        text = text.rstrip("\n") + "\n\n" + block + "\n"
    with open(out, "w") as document:
        document.write(text)


if __name__ == "__main__":
    main()
