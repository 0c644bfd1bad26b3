#!/usr/bin/env python3
"""The engine frame's ratios from one run of the engine benchmark, which absolute times on a
shared machine are too noisy to compare across runs:

- the frame of 1,000 tweening sprites against the idle frame of 1,000 nodes (goal: at most 2x),
- the frame of 10,000 tweening sprites against that of 1,000 (goal: at most 11x, linear).

    bench/engine/ratios.py [build/release/bench/engine/engine_bench] [repetitions] [cpu]

Runs the frame benchmarks once, with the given repetitions (5 by default), pinned to one
processor (14 by default) with taskset, and prints each median with its allocations per frame,
then the ratios of the medians (CPU time).
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BENCH = os.path.join(HERE, "..", "..", "build", "release", "bench", "engine",
                             "engine_bench")

IDLE = "BM_IdleFrame"
SPRITES_1K = "BM_FrameWithRunningSprites/1000"
SPRITES_10K = "BM_FrameWithRunningSprites/10000"


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_BENCH
    repetitions = sys.argv[2] if len(sys.argv) > 2 else "5"
    cpu = sys.argv[3] if len(sys.argv) > 3 else "14"
    output = subprocess.run(
        ["taskset", "-c", cpu, bench, "--benchmark_filter=Frame",
         f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    for result in json.loads(output)["benchmarks"]:
        if result.get("aggregate_name") != "median":
            continue
        name = result["run_name"]
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[result["time_unit"]]
        medians[name] = result["cpu_time"] * scale
        print(f"{name:40} {medians[name]:10.2f} us  "
              f"allocs_per_frame={result.get('allocs_per_frame', 0):g}")
    print(f"1,000 tweening sprites / idle 1,000 nodes: {medians[SPRITES_1K] / medians[IDLE]:.1f}x")
    print(f"10,000 / 1,000 tweening sprites: {medians[SPRITES_10K] / medians[SPRITES_1K]:.1f}x")


if __name__ == "__main__":
    main()
