#!/usr/bin/env python3
"""Checks that the campaign levels form a curve, from the table the paced test prints.

Plays every shipped level at a player's pace (the PacedShippedLevel cases of the level test program,
in a few shards side by side) or reads the "[ paced ]" lines from a file, then checks per area:
  - the paced win time rises from each level to the next;
  - a level takes at least the decisions of the level two before it, and the area's last level the most;
  - an area starts above the middle level of the area before it and ends above its last.
The paced times are level-clock seconds of a seeded run, the same on every machine.

    scripts/check_curve.py build            # plays the levels with build/tests/test_level
    scripts/check_curve.py --table out.txt  # reads a table printed before
"""
import argparse
import os
import re
import subprocess
import sys

# The campaign's areas: name, first level, last level.
AREAS = [
    ("forest", 1, 15),
    ("temple", 16, 30),
    ("sea", 31, 45),
    ("caves", 46, 60),
    ("space", 61, 75),
]

LINE = re.compile(r"\[ paced \] level\s+(\d+) \| paced\s+(\d+) s .*\| decisions\s+(\d+)(.*)$")


def play(build, shards):
    program = os.path.join(build, "tests", "test_level")
    if not os.access(program, os.X_OK):
        sys.exit(f"curve: no test program at {program}")
    runs = []
    for index in range(shards):
        env = dict(os.environ, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(index))
        runs.append(subprocess.Popen([program, "--gtest_filter=*PacedShippedLevel*"], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True))
    text = ""
    for run in runs:
        out, _ = run.communicate()
        text += out
    return text


def read_table(text):
    table = {}
    for line in text.splitlines():
        match = LINE.search(line)
        if match:
            level, paced, decisions, rest = match.groups()
            table[int(level)] = (int(paced), int(decisions), "not won" in rest)
    return table


def check(table):
    faults = []
    for number in range(AREAS[0][1], AREAS[-1][2] + 1):
        if number not in table:
            faults.append(f"level {number}: no paced line")
        elif table[number][2]:
            faults.append(f"level {number}: not won at a player's pace")
    if faults:
        return faults
    paced = {n: row[0] for n, row in table.items()}
    decisions = {n: row[1] for n, row in table.items()}
    for index, (name, first, last) in enumerate(AREAS):
        for n in range(first + 1, last + 1):
            if paced[n] <= paced[n - 1]:
                faults.append(f"level {n} ({name}): paced {paced[n]} s, not above level {n - 1}'s {paced[n - 1]} s")
        for n in range(first + 2, last + 1):
            if decisions[n] < decisions[n - 2]:
                faults.append(f"level {n} ({name}): {decisions[n]} decisions, fewer than level {n - 2}'s "
                              f"{decisions[n - 2]}")
        for n in range(first, last):
            if decisions[n] >= decisions[last]:
                faults.append(f"level {last} ({name}): {decisions[last]} decisions, not the most of its area "
                              f"(level {n} has {decisions[n]})")
        if index > 0:
            _, before_first, before_last = AREAS[index - 1]
            middle = (before_first + before_last) // 2
            if paced[first] <= paced[middle]:
                faults.append(f"level {first} ({name}): paced {paced[first]} s, not above level {middle}'s "
                              f"{paced[middle]} s")
            if paced[last] <= paced[before_last]:
                faults.append(f"level {last} ({name}): paced {paced[last]} s, not above level {before_last}'s "
                              f"{paced[before_last]} s")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build", help="build folder with tests/test_level")
    parser.add_argument("--table", help="a file holding the [ paced ] lines, instead of playing")
    parser.add_argument("--shards", type=int, default=4, help="test programs run side by side")
    args = parser.parse_args()
    if args.table:
        with open(args.table, encoding="utf-8") as file:
            text = file.read()
    else:
        text = play(args.build, max(args.shards, 1))
    table = read_table(text)
    for number in sorted(table):
        paced, decisions, lost = table[number]
        print(f"level {number:2d}: paced {paced:4d} s, decisions {decisions:3d}{' (not won)' if lost else ''}")
    faults = check(table)
    for fault in faults:
        print(f"curve: {fault}")
    if faults:
        sys.exit(1)
    print(f"curve: levels {AREAS[0][1]}-{AREAS[-1][2]} rise as they should")


if __name__ == "__main__":
    main()
