#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Reads a resource of a Windows program file, as wrestool (icoutils) extracts it:
#   wrestool -x --raw --type=16 FILE.exe | read-resource.py version
# prints the strings of the version resource, as Explorer shows them in the
# file's Properties > Details, one "Name: value" line each, and the fixed
# version numbers as "FileVersion#" and "ProductVersion#";
#   wrestool -x --type=14 --name=NAME FILE.exe | read-resource.py icon
# prints each image of an icon group: its size in pixels and how it is stored
# ("png" or "bitmap"), one "SIZE FORMAT" line each.
import struct
import sys


def read_block(data, offset):
    """One VS_VERSIONINFO-style node: (key, value bytes, value type, children, end)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    position = offset + 6
    key_end = position
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[position:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    # wValueLength counts characters for text values, bytes otherwise.
    size = value_length * 2 if value_type == 1 else value_length
    value = data[position:position + size]
    position = (position + size + 3) & ~3
    children = []
    while position < end:
        child = read_block(data, position)
        children.append(child)
        position = (child[4] + 3) & ~3
    return key, value, value_type, children, end


def print_icon(data):
    reserved, kind, count = struct.unpack_from("<HHH", data)
    if reserved != 0 or kind != 1:
        sys.exit("not an icon")
    for index in range(count):
        width, height, _, _, _, _, _, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        stored = "png" if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n" else "bitmap"
        # A byte holds the size: 0 is 256.
        print(f"{width or 256}x{height or 256} {stored}")


def print_version(data):
    key, value, _, children, _ = read_block(data, 0)
    if key != "VS_VERSION_INFO" or len(value) < 52:
        sys.exit("not a version resource")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", value)
    if signature != 0xFEEF04BD:
        sys.exit("no fixed file information")

    def numbers(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    print(f"FileVersion#: {numbers(file_ms, file_ls)}")
    print(f"ProductVersion#: {numbers(product_ms, product_ls)}")
    for child_key, _, _, tables, _ in children:
        if child_key != "StringFileInfo":
            continue
        for table_key, _, _, strings, _ in tables:
            print(f"Language: {table_key}")
            for name, text, _, _, _ in strings:
                print(f"{name}: {text.decode('utf-16-le').rstrip(chr(0))}")


def main():
    data = sys.stdin.buffer.read()
    if len(sys.argv) != 2 or sys.argv[1] not in ("version", "icon"):
        sys.exit("usage: read-resource.py version|icon < RESOURCE")
    if len(data) < 6:
        sys.exit("no resource read")
    if sys.argv[1] == "version":
        print_version(data)
    else:
        print_icon(data)


main()
