#!/usr/bin/env python3
"""A second measurement of the face-plane test's known limit, apart from the project's code:
pairs of unit cubes turned by random unit quaternions, the second centre up to 1.2 from the
first along each axis, tried along the fifteen directions in doubles. Prints the share that no
face direction parts, and of those the share that an edge-against-edge direction parts.
    bench/unit-cubes.py [pairs, default 50000]"""
import math
import random
import sys

HALF = 0.5


def turned():
    """The three axes of a cube turned by a random unit quaternion."""
    w, x, y, z = unit_quaternion()
    return [
        (1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)),
        (2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)),
        (2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)),
    ]


def unit_quaternion():
    q = [random.gauss(0, 1) for _ in range(4)]
    length = math.sqrt(sum(t * t for t in q))
    return [t / length for t in q]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def main():
    pairs = int(sys.argv[1]) if len(sys.argv) > 1 else 50000
    random.seed(1)
    overlapping = 0
    edge_only = 0
    for _ in range(pairs):
        first, second = turned(), turned()
        step = [random.uniform(-1.2, 1.2) for _ in range(3)]

        def parts(n):
            reach = HALF * sum(abs(dot(a, n)) for a in first + second)
            return abs(dot(step, n)) >= reach

        if any(parts(a) for a in first + second):
            continue
        overlapping += 1
        crossed = [cross(a, b) for a in first for b in second]
        edge_only += any(parts(n) for n in crossed if dot(n, n) > 1e-18)
    print(f"{pairs} pairs: {100 * overlapping / pairs:.2f} % parted by no face direction, and of "
          f"those {100 * edge_only / overlapping:.2f} % parted by an edge-against-edge direction")


if __name__ == "__main__":
    main()
