#!/usr/bin/python3
"""Runs every benchmark of bench/ (each in its own process), then prints one table, every figure beside its
reference from the same run, and writes it as CSV. Started by scripts/bench.sh; see README.md."""

import argparse
import csv
import datetime
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
PYTHON = "/usr/bin/python3"  # the system's, which has the Debian xBase module
TIME = "/usr/bin/time"
TIMEOUT_SECONDS = 1200  # for one benchmark, or one step of the updater profile
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
COLUMNS = ["benchmark", "seconds", "reference", "reference_seconds", "ratio", "goal", "verdict", "peak_mb",
           "peak_goal_mb", "note"]


class Result:
    def __init__(self, name, seconds=None, peak_kb=None, note=""):
        self.name, self.seconds, self.peak_kb, self.note = name, seconds, peak_kb, note


def say(text):
    print(text, file=sys.stderr, flush=True)


def run_measured(command, env, timeout=TIMEOUT_SECONDS):
    """Runs a command to its end: (exit status, output, wall seconds, peak resident KB of it and its children).
    GNU time starts it, so that the peak is not raised by this (larger) process, which a child inherits as its
    starting peak. A command still running after `timeout` seconds is killed with its children (status None)."""
    with tempfile.NamedTemporaryFile(mode="r") as peak:
        started = time.perf_counter()
        process = subprocess.Popen([TIME, "-q", "-f", "%M", "-o", peak.name] + command, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            output, _ = process.communicate(timeout=timeout)
            status = process.returncode
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            output, _ = process.communicate()
            output += b"\nkilled after %d s" % timeout
            status = None
        seconds = time.perf_counter() - started
        last = (peak.read().strip().splitlines() or [""])[-1]
    return status, output.decode(errors="replace"), seconds, int(last) if last.isdigit() else None


def programs(build):
    """(program name, command) of every benchmark program: the built ones and the Python peer."""
    folder = os.path.join(build, "bench")
    found = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            found.append((name, [path]))
    found.append(("dbf_peer", [PYTHON, os.path.join(SOURCE, "bench", "peers", "dbf_peer.py")]))
    return found


def short_name(benchmark):
    return re.sub(r"/iterations:\d+$", "", benchmark)


def run_program(program, command, env, extra):
    listed = subprocess.run(command + ["--benchmark_list_tests"], env=env, capture_output=True, text=True)
    if listed.returncode != 0:
        return [Result(program, note="cannot list its benchmarks: " + listed.stderr.strip()[-200:])]
    results = []
    for benchmark in listed.stdout.split():
        name = program + "/" + short_name(benchmark)
        say("  " + name)
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            code, output, _, peak = run_measured(
                command + ["--benchmark_filter=^" + re.escape(benchmark) + "$", "--benchmark_out=" + out.name,
                           "--benchmark_out_format=json"] + extra, env)
            try:
                runs = json.load(open(out.name))["benchmarks"]
            except (OSError, ValueError, KeyError):
                runs = []
        if code != 0 or not runs:
            results.append(Result(name, peak_kb=peak, note="failed: " + output.strip()[-200:].replace("\n", " ")))
            continue
        run = runs[0]
        if run.get("error_occurred"):
            results.append(Result(name, peak_kb=peak, note="error: " + run.get("error_message", "")))
            continue
        results.append(Result(name, run["real_time"] * UNITS[run["time_unit"]], peak))
    return results


# Companies of each run (the cost per company should not grow with them), journal rows and due items each.
UPDATER_SIZES = {"smoke": ((1,), 30, 3), "small": ((1, 2), 30000, 3000), "large": ((5, 20), 300000, 30000)}


def updater_profile(build, env, profile):
    """actualiza headless on installations of each size, per company, beside cp -r of the same installation;
    and the program started on a folder that is no installation, which is the floor of its memory."""
    mkinstall = os.path.join(build, "bin", "mkinstall")
    actualiza = os.path.join(build, "bin", "actualiza")
    sizes, journal, due = UPDATER_SIZES[profile]
    headless = {k: v for k, v in env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with tempfile.TemporaryDirectory(prefix="kx-updater-", dir=env["TMPDIR"]) as folder:
        def make(root, companies, journal, due):
            return run_measured([mkinstall, "--companies", str(companies), "--table-rows", "Diario=%d" % journal,
                                 "--table-rows", "venci=%d" % due, root], headless)

        probe = os.path.join(folder, "probe")
        if not os.access(mkinstall, os.X_OK) or make(probe, 1, 10, 10)[0] != 0 or \
                run_measured([actualiza, probe], headless)[0] != 0:
            return [Result("updater/PerCompany/%d" % sizes[-1], note="not available yet")]
        _, _, start_seconds, start_peak = run_measured([actualiza, os.path.join(folder, "none")], headless)
        results = [Result("updater/StartOnly", start_seconds, start_peak)]
        for companies in sizes:
            results += updater_run(folder, make, actualiza, headless, companies, journal, due)
    return results


def updater_run(folder, make, actualiza, headless, companies, journal, due):
    root = os.path.join(folder, "companies-%d" % companies)
    name, copy_name = "updater/PerCompany/%d" % companies, "updater/CopyPerCompany/%d" % companies
    say("  updater: making the installation (%d companies, %d journal rows each)" % (companies, journal))
    code, output, _, _ = make(root, companies, journal, due)
    if code != 0:
        return [Result(name, note="mkinstall failed: " + output.strip()[-200:])]
    say("  " + copy_name)
    copy = root + "-copy"
    _, _, copy_seconds, copy_peak = run_measured(["cp", "-r", root, copy], headless)
    shutil.rmtree(copy, ignore_errors=True)
    say("  " + name)
    code, output, seconds, peak = run_measured([actualiza, root], headless)
    shutil.rmtree(root, ignore_errors=True)
    copied = Result(copy_name, copy_seconds / companies, copy_peak)
    if code != 0:
        return [Result(name, peak_kb=peak, note="actualiza failed: " + output.strip()[-200:]), copied]
    return [Result(name, seconds / companies, peak), copied]


class Pair:
    def __init__(self, reference, goal=None, peak_goal_mb=None):
        self.reference, self.goal, self.peak_goal_mb = reference, goal, peak_goal_mb


def read_pairs():
    pairs = {}
    with open(os.path.join(HERE, "pairs.tsv")) as file:
        for line in file:
            if line.strip() and not line.startswith("#"):
                fields = line.rstrip("\n").split("\t") + ["", ""]
                pairs[fields[0]] = Pair(fields[1], float(fields[2]) if fields[2] else None,
                                        float(fields[3]) if fields[3] else None)
    return pairs


def pair_of(name, pairs):
    """The line naming the benchmark, or the line for any size of it ("name/*" stands for "name/20"); its
    reference takes the same size."""
    if name in pairs:
        return pairs[name]
    general, size = re.subn(r"/\d+$", "/*", name)
    found = pairs.get(general) if size else None
    if not found:
        return Pair("")
    return Pair(found.reference.replace("/*", name[name.rindex("/"):]), found.goal, found.peak_goal_mb)


def rows_of(results, pairs):
    """One row per benchmark that is not only somebody's reference."""
    by_name = {r.name: r for r in results}
    paired = {r.name: pair_of(r.name, pairs) for r in results}
    references = {pair.reference for pair in paired.values()}
    rows = []
    for result in results:
        pair = paired[result.name]
        if result.name in references and not pair.reference:
            continue
        reference = by_name.get(pair.reference)
        ratio = None
        if result.seconds and reference and reference.seconds:
            ratio = result.seconds / reference.seconds
        peak_mb = result.peak_kb / 1024 if result.peak_kb else None
        judged = []
        if pair.goal is not None and ratio is not None:
            judged.append(ratio <= pair.goal)
        if pair.peak_goal_mb is not None and peak_mb is not None:
            judged.append(peak_mb <= pair.peak_goal_mb)
        verdict = "" if not judged else ("met" if all(judged) else "missed")
        note = result.note or (reference.note if reference else "")
        rows.append({
            "benchmark": result.name,
            "seconds": result.seconds,
            "reference": pair.reference,
            "reference_seconds": reference.seconds if reference else None,
            "ratio": ratio,
            "goal": pair.goal,
            "verdict": verdict,
            "peak_mb": peak_mb,
            "peak_goal_mb": pair.peak_goal_mb,
            "note": note,
        })
    return rows


def duration(seconds):
    if seconds is None:
        return "-"
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return "%.3g %s" % (seconds / scale, unit)
    return "%.3g ns" % (seconds / 1e-9)


def print_table(rows):
    header = ["benchmark", "ours", "reference", "theirs", "ratio", "goal", "", "peak MB", "peak goal"]
    lines = [header]
    for row in rows:
        lines.append([
            row["benchmark"], duration(row["seconds"]), row["reference"], duration(row["reference_seconds"]),
            "-" if row["ratio"] is None else "%.2fx" % row["ratio"],
            "" if row["goal"] is None else "<= %gx" % row["goal"], row["verdict"],
            "-" if row["peak_mb"] is None else "%.0f" % row["peak_mb"],
            "" if row["peak_goal_mb"] is None else "<= %g" % row["peak_goal_mb"],
        ])
    widths = [max(len(line[i]) for line in lines) for i in range(len(header))]
    for i, line in enumerate(lines):
        print("  ".join(cell.ljust(width) for cell, width in zip(line, widths)).rstrip())
        if i == 0:
            print("  ".join("-" * width for width in widths))
    for row in rows:
        if row["note"]:
            print("%s: %s" % (row["benchmark"], row["note"]))


def write_csv(rows, path):
    with open(path, "w", newline="") as file:
        writer = csv.DictWriter(file, fieldnames=COLUMNS)
        writer.writeheader()
        for row in rows:
            writer.writerow({k: ("" if v is None else v) for k, v in row.items()})


def compare(old_path, new_path):
    """Prints each benchmark's time and ratio in two result files, and the change of its time."""
    def load(path):
        with open(path) as file:
            return {row["benchmark"]: row for row in csv.DictReader(file)}

    def number(row, column):
        return float(row[column]) if row and row.get(column) else None

    def ratio(value):
        return "-" if value is None else "%.2fx" % value

    old, new = load(old_path), load(new_path)
    print("%-48s %9s %9s %7s %9s %9s" % ("benchmark", "old", "new", "change", "old ratio", "new ratio"))
    for name, row in new.items():
        before, after = number(old.get(name), "seconds"), number(row, "seconds")
        change = "%+.0f%%" % ((after / before - 1) * 100) if before and after else ""
        print("%-48s %9s %9s %7s %9s %9s" % (name, duration(before), duration(after), change,
                                             ratio(number(old.get(name), "ratio")), ratio(number(row, "ratio"))))


def smoke_verdict(results):
    """A smoke run keeps no figures: it says which benchmarks failed to run, and fails when any did."""
    failed = [r for r in results if r.seconds is None]
    for result in failed:
        print("bench %s: FAILED %s" % (result.name, result.note))
    print("bench smoke run: %d benchmarks ran, %d failed" % (len(results) - len(failed), len(failed)))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build", "release"))
    parser.add_argument("--profile", choices=["smoke", "small", "large"], default="small",
                        help="smoke: every benchmark once on tiny sizes, to prove it still runs; no figures")
    parser.add_argument("--only", default="", help="run only the programs whose name matches")
    parser.add_argument("--compare", nargs=2, metavar=("OLD_CSV", "NEW_CSV"))
    arguments = parser.parse_args()
    arguments.build = os.path.abspath(arguments.build)
    if arguments.compare:
        compare(*arguments.compare)
        return 0

    results_folder = os.path.join(arguments.build, "bench-results")
    os.makedirs(results_folder, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="kx-bench-run-", dir=results_folder)
    env = dict(os.environ, KX_BENCH_PROFILE=arguments.profile, TMPDIR=scratch)
    smoke = arguments.profile == "smoke"
    extra = ["--benchmark_min_time=0.001"] if smoke else []
    started = time.time()
    results = []
    try:
        for program, command in programs(arguments.build):
            if re.search(arguments.only, program):
                say(program)
                results += run_program(program, command, env, extra)
        if re.search(arguments.only, "updater"):
            say("updater")
            results += updater_profile(arguments.build, env, arguments.profile)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if smoke:
        return smoke_verdict(results)

    rows = rows_of(results, read_pairs())
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    path = os.path.join(results_folder, "%s-%s.csv" % (arguments.profile, stamp))
    write_csv(rows, path)
    shutil.copyfile(path, os.path.join(results_folder, "latest-%s.csv" % arguments.profile))
    print("Profile %s, %d benchmarks in %.0f s; load average %.1f at the end." %
          (arguments.profile, len(results), time.time() - started, os.getloadavg()[0]))
    print_table(rows)
    print("CSV: " + path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
