#!/usr/bin/python3
# The peer of the chart draw: Mapnik (Debian's python3-mapnik) draws an S-57 cell, read through
# GDAL's S-57 driver with its updates applied, into an image of the same size over the same area
# in the ellipsoidal Mercator projection, with a day look close to the chart's: depth areas
# shaded by depth, land, built-up and dredged areas, contours and coastline, dashed outlines of
# restricted, cable, pipeline and caution areas, soundings, buoys, beacons, lights and dangers,
# names.
#
#   draw_cell.py CELL WIDTH HEIGHT WEST SOUTH EAST NORTH DRAWS
#
# The map is set up and drawn once (GDAL reads the cell then); then it is drawn DRAWS times, and the seconds of each draw are printed
# on a line of their own as each draw ends. With VARNIK_MAPNIK_IMAGE naming a file, the last
# draw is saved there as PNG.

import os
import sys
import time
from xml.sax.saxutils import quoteattr

os.environ["OGR_S57_OPTIONS"] = "UPDATES=APPLY,SPLIT_MULTIPOINT=ON,ADD_SOUNDG_DEPTH=ON"

import mapnik  # noqa: E402  (the S-57 options must be set before GDAL reads the cell)

MERCATOR = "+proj=merc +lon_0=0 +k=1 +x_0=0 +y_0=0 +datum=WGS84 +units=m +no_defs"
GEOGRAPHIC = "+proj=longlat +datum=WGS84 +no_defs"
FONTS = "/usr/share/fonts/truetype/dejavu"
FONT = "DejaVu Sans Book"

# Depth areas by their shallowest depth (metres), in the day colours.
DEPTH_BANDS = [
    ("[DRVAL1] &lt; 0", "#8aa58a"),
    ("[DRVAL1] &gt;= 0 and [DRVAL1] &lt; 2", "#61b7ff"),
    ("[DRVAL1] &gt;= 2 and [DRVAL1] &lt; 10", "#82caff"),
    ("[DRVAL1] &gt;= 10 and [DRVAL1] &lt; 20", "#a7d9fb"),
    ("[DRVAL1] &gt;= 20", "#c9edff"),
]
DASHED = '<LineSymbolizer stroke="%s" stroke-width="%d" stroke-dasharray="14,7"/>'
TEXT = ('<TextSymbolizer face-name="%s" size="%d" fill="%s">[%s]</TextSymbolizer>')
MARKER = '<MarkersSymbolizer fill="%s" width="10" height="10" allow-overlap="true"/>'

# Layer name, then the symbolizers of its rules: (filter or None, symbolizers).
LAYERS = [
    ("DEPARE", [(where, '<PolygonSymbolizer fill="%s"/>' % colour) for where, colour in DEPTH_BANDS]),
    ("DRGARE", [(None, '<PolygonSymbolizer fill="#a7d9fb"/>' + DASHED % ("#7a7a7a", 1))]),
    ("LNDARE", [(None, '<PolygonSymbolizer fill="#e2c47c"/><LineSymbolizer stroke="#5a4a25"/>')]),
    ("BUAARE", [(None, '<PolygonSymbolizer fill="#c9a65c"/>')]),
    ("DEPCNT", [(None, '<LineSymbolizer stroke="#7a7a7a"/>')]),
    ("COALNE", [(None, '<LineSymbolizer stroke="#3a3a2a" stroke-width="2"/>')]),
] + [
    (name, [(None, DASHED % ("#c940c9", 2))])
    for name in ["RESARE", "CTNARE", "CBLARE", "PIPARE", "MIPARE", "DMPGRD", "FAIRWY", "MARCUL", "FSHFAC"]
] + [
    ("SOUNDG", [(None, TEXT % (FONT, 10, "#7a7a7a", "DEPTH"))]),
] + [
    (name, [(None, MARKER % colour)])
    for name, colour in [("BOYLAT", "#c8302b"), ("BOYSPP", "#d9c01d"), ("BOYSAW", "#c8302b"),
                         ("BCNLAT", "#3a8a3a"), ("BCNSPP", "#d9c01d"), ("LIGHTS", "#c940c9"),
                         ("UWTROC", "#000000"), ("WRECKS", "#000000"), ("OBSTRN", "#000000"),
                         ("PILPNT", "#555555"), ("LNDMRK", "#555555")]
] + [
    (name, [(None, TEXT % (FONT, 11, "#000000", "OBJNAM"))]) for name in ["LNDRGN", "SEAARE"]
]


def map_xml(cell):
    parts = ['<Map srs="%s" background-color="#c9c9c9">' % MERCATOR]
    for name, rules in LAYERS:
        parts.append('<Style name="%s">' % name)
        for where, symbolizers in rules:
            parts.append("<Rule>" + ("<Filter>%s</Filter>" % where if where else "") + symbolizers + "</Rule>")
        parts.append("</Style>")
    for name, _ in LAYERS:
        parts.append('<Layer name="%s" srs="%s"><StyleName>%s</StyleName><Datasource>' % (name, GEOGRAPHIC, name))
        parts.append('<Parameter name="type">ogr</Parameter><Parameter name="file">%s</Parameter>'
                     % quoteattr(cell)[1:-1])
        parts.append('<Parameter name="layer">%s</Parameter></Datasource></Layer>' % name)
    parts.append("</Map>")
    return "".join(parts)


def main():
    cell = sys.argv[1]
    width, height = int(sys.argv[2]), int(sys.argv[3])
    west, south, east, north = (float(v) for v in sys.argv[4:8])
    draws = int(sys.argv[8])
    mapnik.register_fonts(FONTS)
    m = mapnik.Map(width, height)
    mapnik.load_map_from_string(m, map_xml(cell))
    to_map = mapnik.ProjTransform(mapnik.Projection(GEOGRAPHIC), mapnik.Projection(MERCATOR))
    m.zoom_to_box(to_map.forward(mapnik.Box2d(west, south, east, north)))
    image = mapnik.Image(width, height)
    mapnik.render(m, image)
    for _ in range(draws):
        start = time.perf_counter()
        mapnik.render(m, image)
        print(time.perf_counter() - start, flush=True)
    if os.environ.get("VARNIK_MAPNIK_IMAGE"):
        image.save(os.environ["VARNIK_MAPNIK_IMAGE"], "png")


if __name__ == "__main__":
    main()
