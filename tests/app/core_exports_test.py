#!/usr/bin/env python3
"""The shared core as a loader sees it: built for the target's processor, exporting the Java helper's entry points."""
import struct
import subprocess
import sys

ENTRY_POINTS = [
    "Java_com_tavelo_util_JNIHelper_setEntries",
    "Java_com_tavelo_util_JNIHelper_setUserInfo",
    "Java_com_tavelo_util_JNIHelper_onNetworkStateChanged",
    "Java_com_tavelo_util_JNIHelper_onLoginCallBack",
    "Java_com_tavelo_util_JNIHelper_onVideoComplete",
    "Java_com_tavelo_util_JNIHelper_exitGame",
    "Java_com_tavelo_util_JNIHelper_showNotice",
]
# ELF e_machine numbers of the processors we build for.
MACHINES = {"x86_64": 62, "aarch64": 183, "arm64": 183}


def elf_machine(path):
    with open(path, "rb") as f:
        head = f.read(20)
    if len(head) < 20 or head[:4] != b"\x7fELF":
        raise SystemExit(f"{path}: not an ELF file")
    if head[4] != 2:
        raise SystemExit(f"{path}: not a 64-bit ELF file")
    order = "<" if head[5] == 1 else ">"
    return struct.unpack(order + "H", head[18:20])[0]


def exported_functions(nm, path):
    out = subprocess.run([nm, "-D", "--defined-only", path], capture_output=True, text=True, check=True).stdout
    return {fields[2] for fields in (line.split() for line in out.splitlines()) if len(fields) == 3 and fields[1] == "T"}


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: core_exports_test.py NM LIBRARY PROCESSOR")
    nm, library, processor = sys.argv[1:]
    want = MACHINES.get(processor)
    if want is None:
        raise SystemExit(f"unknown processor {processor}")
    got = elf_machine(library)
    if got != want:
        raise SystemExit(f"{library}: ELF machine {got}, expected {want} ({processor})")
    missing = [name for name in ENTRY_POINTS if name not in exported_functions(nm, library)]
    if missing:
        raise SystemExit(f"{library} does not export {', '.join(missing)}")
    print(f"{library}: {processor}, {len(ENTRY_POINTS)} entry points exported")


if __name__ == "__main__":
    main()
