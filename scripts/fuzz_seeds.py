#!/usr/bin/python3
"""Writes a seed corpus for each fuzz target, so that the fuzzers start from real files instead of nothing: the
tables other programs wrote (shared/fixtures/foreign, looked for beside the source folder or above it), the
tables, memo and index files mkinstall writes for the tests, their key and FOR expressions as dbfdump prints
them, the resource scripts and pictures of res/, and the online service's answers the web tests script.
    scripts/fuzz_seeds.py BUILD OUT    (BUILD holds bin/mkinstall and bin/dbfdump; OUT gets one folder per target)"""

import glob
import os
import re
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def foreign_folder():
    folder = SOURCE
    while True:
        candidate = os.path.join(folder, "shared", "fixtures", "foreign")
        if os.path.isdir(candidate):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            return None
        folder = parent


def read(path):
    with open(path, "rb") as file:
        return file.read()


def with_extension(path, extensions):
    stem = os.path.splitext(path)[0]
    for extension in extensions:
        for candidate in (stem + extension, stem + extension.upper()):
            if os.path.exists(candidate):
                return candidate
    return None


def raw_table_input(table, memo):
    """db_readers_fuzz's raw shape: a byte with the low bit clear, the split byte, the table, then the memo."""
    size = len(table) + len(memo)
    split = min(range(256), key=lambda b: abs(1 + b * size // 255 - len(table)))
    return bytes([0, split]) + table + memo


def expressions(dbfdump, tables):
    found = set()
    for table in tables:
        listed = subprocess.run([dbfdump, table], capture_output=True).stdout
        for key, condition in re.findall(rb'^tag \S+ key "((?:[^"\\]|\\.)*)" for "((?:[^"\\]|\\.)*)"', listed, re.M):
            for text in (key, condition):
                if text:
                    found.add(text.replace(b'\\"', b'"'))
    return sorted(found)


def main(build, out):
    scratch = tempfile.mkdtemp(prefix="kx-seeds-")
    installation = os.path.join(scratch, "inst")
    subprocess.run([os.path.join(build, "bin", "mkinstall"), "--companies", "1", "--rows", "3", installation],
                   check=True, capture_output=True)
    folders = [os.path.join(installation, f) for f in sorted(os.listdir(installation))]
    foreign = foreign_folder()
    if foreign:
        folders.append(foreign)
    tables = [os.path.join(folder, name) for folder in folders for name in sorted(os.listdir(folder))
              if name.lower().endswith(".dbf")]
    indexes = [index for index in (with_extension(t, [".cdx"]) for t in tables) if index]

    seeds = {name: [] for name in ("db_readers_fuzz", "db_index_fuzz", "cdx_reader_fuzz", "expr_parser_fuzz",
                                   "kit_readers_fuzz", "os_paths_fuzz", "rt_functions_fuzz",
                                   "web_einforma_answer_fuzz", "menus_table_fuzz")}
    for table in tables:
        memo = with_extension(table, [".fpt"])
        seeds["db_readers_fuzz"].append(raw_table_input(read(table), read(memo) if memo else b""))
        seeds["rt_functions_fuzz"].append(read(table))
        path = b"C:\\" + os.path.relpath(table, os.path.dirname(os.path.dirname(table))).encode()
        seeds["os_paths_fuzz"].append(bytes([128]) + path.replace(b"/", b"\\") + b"[Datos]\r\nRuta=" + path)
    seeds["menus_table_fuzz"] = [read(t) for t in tables if os.path.basename(t).lower().startswith("menuwin")]
    for index in indexes:
        seeds["db_index_fuzz"].append(read(index))
        seeds["cdx_reader_fuzz"].append(read(index))
    seeds["expr_parser_fuzz"] = expressions(os.path.join(build, "bin", "dbfdump"), tables)
    for pattern in ("*.rc", "*.bmp", "*.ico", "*.cur", "*.png"):
        seeds["kit_readers_fuzz"] += [read(p) for p in sorted(glob.glob(os.path.join(SOURCE, "res", "**", pattern),
                                                                         recursive=True))]
    for source in sorted(glob.glob(os.path.join(SOURCE, "tests", "web", "*.cpp"))):
        seeds["web_einforma_answer_fuzz"] += sorted(set(re.findall(rb"result=[^\s\"\\]*", read(source))))
    for name, inputs in seeds.items():
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        for n, data in enumerate(inputs):
            with open(os.path.join(folder, "seed-%03d" % n), "wb") as file:
                file.write(data)
    subprocess.run(["rm", "-rf", scratch])
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
