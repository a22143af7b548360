"""Splits heaptrack's stacks at the heap's peak (heaptrack_print --print-flamegraph, cost type peak) into
what our own code holds and what the libraries it called hold (frames without symbols: the GL driver and
its shader compiler, Bullet, SDL, the fonts), each by the function of ours nearest the allocation.
    python3 scripts/heap_by_caller.py STACKS SOURCE_FOLDER [ROWS]"""
import collections
import os
import re
import sys

OWN_FRAME = re.compile(r"\(([^()]+\.(?:cpp|h))\)$")
BARE_ADDRESS = re.compile(r"^0x[0-9a-f]+$")


def own_files(source):
    names = set()
    for root, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if d not in ("build", ".git")]
        names.update(f for f in files if f.endswith((".cpp", ".h")))
    return names


def split(stacks, own):
    totals = collections.Counter()
    by_caller = {"libraries": collections.Counter(), "ours": collections.Counter()}
    for line in stacks:
        stack, _, cost = line.rstrip("\n").rpartition(" ")
        if not cost.isdigit():
            continue
        frames = [f.strip() for f in stack.split(";") if f.strip()]
        mine = [i for i, f in enumerate(frames) if (m := OWN_FRAME.search(f)) and m.group(1) in own]
        if not mine:
            totals["before or beside our code"] += int(cost)
            continue
        last = mine[-1]
        caller = re.sub(r"\s*\(.*", "", frames[last])
        side = "libraries" if any(BARE_ADDRESS.match(f) for f in frames[last + 1:]) else "ours"
        totals[side] += int(cost)
        by_caller[side][caller] += int(cost)
    return totals, by_caller


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with open(sys.argv[1]) as stacks:
        totals, by_caller = split(stacks, own_files(sys.argv[2]))
    mb = lambda n: f"{n / 1e6:8.2f} MB"
    print(f"{mb(sum(totals.values()))}  heap at its peak")
    for side, title in (("libraries", "held by libraries, by our caller"), ("ours", "held by our code")):
        print(f"{mb(totals[side])}  {title}")
        for caller, cost in by_caller[side].most_common(rows):
            print(f"  {mb(cost)}  {caller}")
    print(f"{mb(totals['before or beside our code'])}  before or beside our code")


if __name__ == "__main__":
    main()
