"""The chunks of a PNG file, and a PNG without the ones decoding does not need."""

import struct

SIGNATURE = b"\x89PNG\r\n\x1a\n"

# What a decoder needs. Any other chunk (rsvg-convert writes a bKGD) is metadata that every
# decode reads; under Wine each one costs a search of the registry.
NEEDED = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}


def chunks(data):
    """(kind, body, whole chunk with its length and check) of every chunk, in order."""
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length], data[pos:pos + 12 + length]
        pos += 12 + length


def without_metadata(data):
    return SIGNATURE + b"".join(whole for kind, _, whole in chunks(data) if kind in NEEDED)
