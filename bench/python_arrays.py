"""Python arrays through the module against numpy and the evaluation floor.

    PYTHONPATH=build/python/python /usr/bin/python3 bench/python_arrays.py \
        [--floor build/bench/bench/eval_floor] [--rounds 9]

1. species.cp(T) for 10^6 temperatures spread over 300-3000 K, against the
   numpy expression a user writes without the module: np.polyval on both
   ranges and np.where to pick one (CH4 of GRI-Mech 3.0). species.h, s and
   g for comparison.
2. db.select().evaluate(T) for every species of GRI-Mech 3.0 and of the
   LLNL n-heptane mechanism, per species value (Cp, H and S together),
   against the floor program ../shared/perf/eval_floor.cpp (the bench
   preset builds it as build/bench/bench/eval_floor) on the same file.

Each round times every contender once, one after the other, so all see the
same load; the medians and the medians of the per-round ratios are printed.
"""

import argparse
import pathlib
import statistics
import subprocess
import time

import numpy

import varnel

GAS_CONSTANT = 8.314462618
SHARED_DATA = pathlib.Path(__file__).resolve().parents[1].parent / "shared" / "data"
MECHANISMS = [("gri30", "gri30-thermo30.dat", 20000),
              ("llnl", "llnl-nc7h16-therm.dat", 2000)]
FLOOR_TEMPERATURES = 20000


def spread(count):
    """count temperatures over 300-3000 K, the fractional parts of i times
    the golden ratio."""
    return 300.0 + 2700.0 * numpy.modf(numpy.arange(count) * 0.6180339887498949)[0]


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def numpy_cp(species):
    """Cp of a two-range fit by the numpy expression."""
    low, high = species.fit(0), species.fit(1)
    low_c = low.coefficients[::-1].copy()
    high_c = high.coefficients[::-1].copy()
    middle = low.high

    def cp(t):
        return GAS_CONSTANT * numpy.where(t <= middle, numpy.polyval(low_c, t),
                                          numpy.polyval(high_c, t))
    return cp


def floor_ns(floor, path):
    out = subprocess.run([floor, str(path), str(FLOOR_TEMPERATURES), "1"],
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith("ns per species evaluation"):
            return float(line.split()[-1])
    raise RuntimeError(f"no timing from {floor}: {out!r}")


def median_line(label, values, unit="ns"):
    print(f"  {label:<44} median {statistics.median(values):8.2f} {unit}"
          f"  (min {min(values):.2f}, max {max(values):.2f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--floor", default="build/bench/bench/eval_floor")
    parser.add_argument("--rounds", type=int, default=9)
    args = parser.parse_args()
    if not SHARED_DATA.is_dir():
        raise SystemExit(f"{SHARED_DATA} is absent: no mechanisms to time")

    gri = varnel.load(SHARED_DATA / "gri30-thermo30.dat")
    ch4 = gri["CH4"]
    t = spread(10**6)
    by_numpy = numpy_cp(ch4)
    assert numpy.allclose(ch4.cp(t), by_numpy(t), rtol=1e-12, atol=0)

    per_value = {name: [] for name in ("numpy", "cp", "h", "s", "g")}
    ratios = []
    for _ in range(args.rounds):
        numpy_time = seconds(lambda: by_numpy(t))
        cp_time = seconds(lambda: ch4.cp(t))
        per_value["numpy"].append(numpy_time / t.size * 1e9)
        per_value["cp"].append(cp_time / t.size * 1e9)
        for name in ("h", "s", "g"):
            method = getattr(ch4, name)
            per_value[name].append(seconds(lambda: method(t)) / t.size * 1e9)
        ratios.append(cp_time / numpy_time)
    print(f"CH4 of GRI-Mech 3.0, {t.size} temperatures, ns per value, "
          f"{args.rounds} rounds:")
    median_line("numpy: polyval on both ranges, where", per_value["numpy"])
    for name in ("cp", "h", "s", "g"):
        median_line(f"species.{name}(T)", per_value[name])
    median_line("ratio species.cp(T) / numpy", ratios, "x")

    for label, file, count in MECHANISMS:
        path = SHARED_DATA / file
        chosen = varnel.load(path).select()
        temperatures = spread(count)
        chosen.evaluate(temperatures)  # the pages of the outputs, once
        set_ns, floor_values, set_ratios = [], [], []
        for _ in range(args.rounds):
            elapsed = seconds(lambda: chosen.evaluate(temperatures))
            ns = elapsed / (count * len(chosen)) * 1e9
            floor = floor_ns(args.floor, path)
            set_ns.append(ns)
            floor_values.append(floor)
            set_ratios.append(ns / floor)
        print(f"{label}, {len(chosen)} species, {count} temperatures, ns per "
              f"species value (Cp, H, S):")
        median_line("set.evaluate(T), SI units", set_ns)
        median_line(f"floor, {FLOOR_TEMPERATURES} temperatures", floor_values)
        median_line("ratio set.evaluate(T) / floor", set_ratios, "x")


if __name__ == "__main__":
    main()
