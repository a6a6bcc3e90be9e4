#!/usr/bin/env python3
"""How far two `vehicle_trace SECONDS values` outputs lie apart, drive by drive.

Usage: trace_diff.py BEFORE AFTER
For each drive (car, substeps, slope) it prints the largest distance between the two
body positions and the second at which it was reached, with the distance after 1 s
and 5 s, and the largest difference of the body momenta relative to the momentum; then the largest difference of any state number, relative to its size
(absolute below 1), apart from the numbers that only turned their sign (a slip or a
torque at a tie: a car at rest), which are counted.
"""
import math
import sys


def read(path):
    drives = {}
    with open(path) as f:
        for line in f:
            head, _, vals = line.partition(" values ")
            if not vals:
                continue
            words = head.split()
            key = " ".join(words[:5])  # car iter N slope S
            second = int(words[6])
            drives.setdefault(key, {})[second] = [float(v) for v in vals.split()]
    return drives


def main():
    before, after = read(sys.argv[1]), read(sys.argv[2])
    worst_rel, flips = (0.0, ""), 0
    for key in before:
        a, b = before[key], after.get(key, {})
        far, far_t, at, mom = 0.0, 0, {}, 0.0
        for t in sorted(a):
            if t not in b:
                continue
            d = math.dist(a[t][:3], b[t][:3])  # body position
            p = math.hypot(*a[t][3:6])  # body momentum
            mom = max(mom, math.dist(a[t][3:6], b[t][3:6]) / max(p, 1.0))
            at[t] = d
            if d > far:
                far, far_t = d, t
            for i, (x, y) in enumerate(zip(a[t], b[t])):
                if x * y < 0 and abs(x + y) <= 1e-6 * abs(x):
                    flips += 1
                    continue
                rel = abs(x - y) / max(abs(x), abs(y), 1.0)  # absolute below 1
                if rel > worst_rel[0]:
                    worst_rel = (rel, "%s t %d value %d: %.17g vs %.17g" % (key, t, i, x, y))
        print("%-24s position apart: 1 s %.3g m, 5 s %.3g m, largest %.3g m at %d s; momentum %.3g" %
              (key, at.get(1, 0), at.get(5, 0), far, far_t, mom))
    print("largest relative difference of a state number: %.3g (%s)" % worst_rel)
    print("numbers that only turned their sign: %d" % flips)


if __name__ == "__main__":
    main()
