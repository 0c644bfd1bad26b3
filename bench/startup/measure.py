#!/usr/bin/env python3
"""Start-up figures of a built program: `bolo --help`, and `bolo --headless` for a returning
player from process start to the main screen's first frame (`step 61`). Each run is timed from
the fork to the exit of the whole process (teardown included) with its peak resident memory,
as /usr/bin/time reports it (%M), with the wall time finer than its %e.

    bench/startup/measure.py [build/release/bolo] [runs] [directory for the profile]

The profile's writes are synced (fsync), so its directory's disk shows in the wall time: a
tmpfs such as /dev/shm leaves the program's own time. The CPU time (user and system, of the
program and its children) leaves out the waits for the disk and for a busy machine's cores;
the load average and the profile directory's file system are printed first, and what one
synced replacement of a small file costs in that directory at that moment.
"""
import os
import statistics
import sys
import tempfile
import time

TIME = "/usr/bin/time"
HERE = os.path.dirname(os.path.abspath(__file__))


def run_once(command, report):
    # Through /usr/bin/time, whose %M is the program's own peak (a child of this interpreter
    # would start from the interpreter's); the wall time includes the time program's own
    # start, well under a millisecond.
    started = time.perf_counter()
    pid = os.posix_spawn(TIME, [TIME, "-f", "%M", "-o", report] + command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - started
    cpu = usage.ru_utime + usage.ru_stime
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("failed (%d): %s" % (code, " ".join(command)))
    with open(report) as lines:
        return wall, cpu, int(lines.read().split()[-1])


def measure(what, command, runs, report):
    walls, cpus, peaks = zip(*(run_once(command, report) for _ in range(runs)))
    print("%s: wall %.1f ms median (%.1f–%.1f), CPU %.1f ms median, peak RSS %.1f MB median "
          "(%.1f–%.1f), %d runs"
          % (what, statistics.median(walls) * 1e3, min(walls) * 1e3, max(walls) * 1e3,
             statistics.median(cpus) * 1e3, statistics.median(peaks) / 1024, min(peaks) / 1024,
             max(peaks) / 1024, runs))


def durable_write(directory, runs):
    # What one synced replacement of a small file costs on this disk now, as the profile's
    # flush does it: temporary file, fsync, rename, fsync of the directory.
    times = []
    target = os.path.join(directory, "durable.txt")
    for _ in range(runs):
        started = time.perf_counter()
        temporary = target + ".tmp"
        descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        os.write(descriptor, b"x" * 1100)
        os.fsync(descriptor)
        os.close(descriptor)
        os.rename(temporary, target)
        descriptor = os.open(directory, os.O_RDONLY)
        os.fsync(descriptor)
        os.close(descriptor)
        times.append(time.perf_counter() - started)
    os.remove(target)
    print("one durable write of 1 KB there: %.1f ms median (%.1f–%.1f), %d runs"
          % (statistics.median(times) * 1e3, min(times) * 1e3, max(times) * 1e3, runs))


def file_system(path):
    # The mount point that holds the path: the longest one it lies under.
    path = os.path.realpath(path)
    best, kind = "", "?"
    with open("/proc/mounts") as mounts:
        for line in mounts:
            fields = line.split()
            point = fields[1]
            inside = path == point or path.startswith(point.rstrip("/") + "/")
            if inside and len(point) > len(best):
                best, kind = point, fields[2]
    return kind


def main():
    bolo = sys.argv[1] if len(sys.argv) > 1 else "build/release/bolo"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    where = sys.argv[3] if len(sys.argv) > 3 else None
    with tempfile.TemporaryDirectory(dir=where) as profile:
        print("load average %.1f on %d cores; profile in %s (%s)"
              % (os.getloadavg()[0], os.cpu_count(), profile, file_system(profile)))
        report = os.path.join(profile, "time.txt")
        durable_write(profile, runs)
        run_once([bolo, "--headless", "--profile-dir", profile, "--script",
                  os.path.join(HERE, "first-launch.txt")], report)
        measure("bolo --help", [bolo, "--help"], runs, report)
        measure("bolo --headless, returning player to step 61",
                [bolo, "--headless", "--profile-dir", profile, "--script",
                 os.path.join(HERE, "returning-to-main.txt")], runs, report)


if __name__ == "__main__":
    main()
