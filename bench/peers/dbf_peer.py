#!/usr/bin/python3
"""The Python xBase module (Debian python3-dbf) on the rows memo_table_bench stores: appending them, a full scan
reading every field, reading every memo text. Speaks the command line and the JSON of the C++ benchmark
programs, as far as the runner uses them: --benchmark_list_tests, --benchmark_filter=^NAME$,
--benchmark_out=FILE (JSON)."""

import datetime
import json
import os
import re
import sys
import tempfile
import time

import dbf

ROWS = {"smoke": 50, "small": 5000}.get(os.environ.get("KX_BENCH_PROFILE"), 50000)
ITERATIONS = 3
STRUCTURE = "name C(30); amount N(12,2); day D; flag L; notes M"


def sample_row(i):
    """The same values as bench/peers/sample_rows.cpp."""
    name = "Cliente %d" % i
    amount = (i % 1000000) / 100
    day = datetime.date(2010, 1, 1) + datetime.timedelta(days=i % 3650)
    notes = "Nota de la fila %d " % i + chr(ord("a") + i % 26) * (40 + i % 200)
    return (name, amount, day, i % 3 == 0, notes)


def make_table(path):
    table = dbf.Table(path, STRUCTURE, dbf_type="fp", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for i in range(ROWS):
        table.append(sample_row(i))
    table.close()


def scan(path, read_row):
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    for record in table:
        read_row(record)
    table.close()


def read_every_field(record):
    for value in record:
        pass


def read_notes(record):
    record.notes


def dbf_memo_append(folder):
    path = os.path.join(folder, "append.dbf")
    return lambda: make_table(path)


def dbf_memo_full_scan(folder):
    path = os.path.join(folder, "memos.dbf")
    make_table(path)
    return lambda: scan(path, read_every_field)


def dbf_memo_reads(folder):
    path = os.path.join(folder, "memos.dbf")
    make_table(path)
    return lambda: scan(path, read_notes)


BENCHMARKS = {
    "DbfMemoAppend": dbf_memo_append,
    "DbfMemoFullScan": dbf_memo_full_scan,
    "DbfMemoReads": dbf_memo_reads,
}


def run(name, folder):
    action = BENCHMARKS[name](folder)
    started = time.perf_counter()
    for _ in range(ITERATIONS):
        action()
    seconds = (time.perf_counter() - started) / ITERATIONS
    return {
        "name": name,
        "run_type": "iteration",
        "iterations": ITERATIONS,
        "real_time": seconds * 1e3,
        "cpu_time": seconds * 1e3,
        "time_unit": "ms",
        "items_per_second": ROWS / seconds,
    }


def main(arguments):
    if "--benchmark_list_tests" in arguments:
        print("\n".join(BENCHMARKS))
        return 0
    pattern, out = "", None
    for argument in arguments:
        if argument.startswith("--benchmark_filter="):
            pattern = argument.split("=", 1)[1]
        elif argument.startswith("--benchmark_out="):
            out = argument.split("=", 1)[1]
    with tempfile.TemporaryDirectory(prefix="kx-dbf-peer-") as folder:
        results = [run(name, folder) for name in BENCHMARKS if re.search(pattern, name)]
    report = json.dumps({"benchmarks": results}, indent=1)
    if out:
        with open(out, "w") as file:
            file.write(report)
    else:
        print(report)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
