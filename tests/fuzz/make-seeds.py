#!/usr/bin/env python3
"""Writes the first inputs of the fuzz targets' saved corpora (tests/fixtures/<target>-corpus),
small and made from the shipped files and the file formats, including the inputs that once broke
a reader. Run from the checkout's root; the fuzzer adds to the corpora from there. The data set's
files come from make-object-dataset:
    BUILD/app/make-object-dataset /tmp/seed-set && tests/fuzz/make-seeds.py /tmp/seed-set /tmp/make-object-dataset
"""
import os
import struct
import zipfile

ROOT = "tests/fixtures"


def put(target, name, data):
    folder = os.path.join(ROOT, target + "-corpus")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def id_record(kind, ident, lat, lon, points=0, colour=1, name=b"x", end=(0, 0)):
    return struct.pack("<2xhiiiiiIHHH30s", kind, ident, lat, lon, end[0], end[1], 1700000000, colour, 0,
                       points, name)


def point_record(ident, seq, lat, lon):
    return struct.pack("<2xiHiiI18x", ident, seq, lat, lon, 1700000000)


def object_dump():
    track = id_record(1, 7, 54 * 600000, 10 * 600000, points=2)
    track += point_record(7, 1, 54 * 600000, 10 * 600000) + point_record(7, 2, 54 * 600000 + 600, 10 * 600000)
    track += struct.pack("<H", 4) + b"note"
    symbol = id_record(5, 8, 54 * 600000, 10 * 600000 + 900, points=12, colour=3, name=b"Buoy")
    symbol += struct.pack("<H", 0)
    zone = id_record(6, 9, 54 * 600000, 10 * 600000, colour=2, end=(54 * 600000 + 3000, 10 * 600000))
    zone += struct.pack("<H", 0)
    return track + symbol + zone


def depth_records(points):
    return b"".join(struct.pack("<iiH", x, y, d) for x, y, d in points)


def nrm(degrees):
    """Chart units of degrees."""
    return int(degrees * 2**31 / 180.0)


# Two tiles far apart; the dump jumps between them at every sounding (a restore that once
# stored and loaded a whole tile at every jump).
JUMPS = [(nrm(30.0), (nrm(20.0), nrm(-10.25))[i % 2], 100) for i in range(1000)]


def importlist():
    put("importlist", "symbols", b"\x0f$PVRKS,1,3,5412.345,N,01023.456,E,Buoy\n"
        b"$PVRKS,1,1,5400.000,N,01000.000,E,@12.5\n$PVRKS,21,2,5400.000,N,01000.000,E,f\n"
        b"$PVRKP,1,5400.000,N,01000.000,E,0\n$PVRKP,1,5430.000,N,01030.000,E,0\n"
        b"$PVRKI,first part, with a comma\n")
    put("importlist", "track", b"\x0f$PVRKT,12.5,9,trk\n$PVRKP,3,5400.000,N,01000.000,E,12.46\n"
        b"$PVRKP,3,5401.000,N,01000.000,E,7\n$PVRKP,1,9000.000,N,00000.000,E,0\n"
        b"$PVRKP,2,5500.000,N,01000.000,E,1\n$PVRKP,2,5501.000,N,01000.000,E,1\n"
        b"$PVRKR,0,2,r\n$PVRKP,0,5400.000,N,01000.000,E,0\n$PVRKP,0,5401.000,N,01000.000,E,0\n")
    put("importlist", "depths", b"\x10" + b"".join(
        b"$PVRKD,%d.5,%s,N,%s,E\n" % (i % 40, (b"5400.000", b"1200.000")[i % 2], (b"01000.000", b"17000.000")[i % 2])
        for i in range(200)))
    put("importlist", "view", b"\x00$PVRKB,5400.000,N,01000.000,E,45.0,12.0\n$PVRKAD\n")


def dump():
    put("dump", "objects", b"\x1e" + object_dump())
    put("dump", "depths", b"\x01" + depth_records([(nrm(15.0) + i * 2000, nrm(10.0), 50 + i) for i in range(20)]))
    put("dump", "depths-long", b"\x01" + b"".join(
        struct.pack("<iiHI", nrm(15.0) + i * 300000, nrm(10.0), 50, 0) for i in range(10)))
    put("dump", "depths-jumping-tiles", b"\x01" + depth_records(JUMPS))
    put("dump", "objects-bad-text", b"\x1e" + id_record(5, 8, 0, 0) + struct.pack("<H", 4801))


def zipped(entry, data, method=zipfile.ZIP_DEFLATED):
    path = "/tmp/seed.zip"
    with zipfile.ZipFile(path, "w", method) as z:
        z.writestr(entry, data)
    with open(path, "rb") as f:
        raw = f.read()
    os.remove(path)
    return raw


def archive():
    put("archive", "objects", b"\x00" + zipped("varnv.dat", object_dump()))
    put("archive", "stored", b"\x00" + zipped("backup/VARNV.DAT", object_dump(), zipfile.ZIP_STORED))
    # Zeros beyond the target's unpacking limit of 1 MB: a small zip bomb with honest sizes.
    put("archive", "bomb", b"\x00" + zipped("varnv.dat", bytes((1 << 20) + 1)))
    # The same zeros under sizes that claim 1000 bytes: inflating stops at the claim.
    bomb = bytearray(zipped("varnv.dat", bytes((1 << 20) + 1)))
    local = bomb.find(b"PK\x03\x04")
    central = bomb.find(b"PK\x01\x02")
    struct.pack_into("<I", bomb, local + 22, 1000)
    struct.pack_into("<I", bomb, central + 24, 1000)
    put("archive", "bomb-lying-size", b"\x00" + bytes(bomb))
    # The central directory's flags announce strong encryption (bit 6): refused before libzip
    # opens the entry, whose refusal would leak.
    strong = bytearray(zipped("varnv.dat", object_dump()))
    central = strong.find(b"PK\x01\x02")
    struct.pack_into("<H", strong, central + 8, 0x7FF)
    put("archive", "strong-encryption", b"\x01" + bytes(strong))
    put("archive", "unsafe-name", b"\x00" + zipped("../varnv.dat", b"abc"))


def replay():
    rec = lambda minute, ident, x, y: struct.pack("<HIiiHHH", minute, ident, x, y, 120, 450, 450)
    put("replay", "day", rec(600, 27071947, nrm(15.0), nrm(10.0)) + rec(600, 3, 178957970, 119305647) +
        rec(600, 211000001, 178958970, 119306647) + rec(601, 27071947, 178956990, 119304667) + b"\x01\x02")


def ini():
    with open("data/english.lng", "rb") as f:
        lng = f.read()
    put("ini", "language-head", lng[:3000])
    with open("data/Startup.ini", "rb") as f:
        put("ini", "startup", f.read())
    put("ini", "odd-lines", b"key before=any section\r\n[A]\r\nx = \"quoted\"\r\n;comment\r\n[a]\r\nX=0x1F\r\n"
        b"y=-2147483649\r\n[]\r\n=empty key\r\n[B\r\nz")


def setupfile():
    with open("data/Data/dta.res", "rb") as f:
        put("setupfile", "shipped", f.read())
    put("setupfile", "short", b"\x01" * 300)


def palette():
    with open("data/Palettes/S52.pal", "rb") as f:
        pal = f.read()
    put("palette", "shipped", b"\x00" + pal.replace(b"[S52]", b"[Presentation]", 1))
    put("palette", "items", b"\x03[Presentation]\r\nColors=5\r\nStartIndex=7\r\nDusk=RGB(1,2,3);0x00FF00; FFFFFF;;"
        b"RGB(256,0,0);RGB(1,2);zz\r\n")


def rangefile():
    with open("data/RPFiles/Rp.ini", "rb") as f:
        put("rangefile", "shipped", b"\x03" + f.read())


def grib():
    with open("data/gribdata.grb", "rb") as f:
        data = f.read()
    at, messages = 0, []
    while True:
        at = data.find(b"GRIB", at)
        if at < 0:
            break
        edition = data[at + 7]
        length = int.from_bytes(data[at + 8:at + 16], "big") if edition == 2 else int.from_bytes(data[at + 4:at + 7], "big")
        messages.append(data[at:at + length])
        at += max(length, 4)
    kept = sorted(messages, key=len)[:4]
    for n, message in enumerate(kept):
        put("grib", "message-%d" % n, message)


def isam(objects, others):
    """The files of a data set: objects, the folder that make-object-dataset filled; others, the
    folder of the seabed and AIS files it opened with them."""
    for n, (folder, stem) in enumerate([(objects, "id"), (objects, "point"), (objects, "info"),
                                        (others, "seadpt"), (others, "aisinfo")]):
        for index, ending in ((0, ".dat"), (8, ".idx")):
            path = os.path.join(folder, stem + ending)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    put("isam", stem + ending, bytes([n | index]) + f.read())


if __name__ == "__main__":
    import sys
    importlist()
    dump()
    archive()
    replay()
    ini()
    setupfile()
    palette()
    rangefile()
    grib()
    if len(sys.argv) > 2:
        isam(sys.argv[1], sys.argv[2])
