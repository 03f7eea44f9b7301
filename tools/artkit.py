"""What the template generators share: scene objects, sprites, texts and rounded cards as the
game's templates spell them, and the two JSON layouts the templates are written in.

The generators run as modules from the repository root, so that they find this one:

    python3 -m tools.menuart.make_menus [FOLDER]

Each writes under FOLDER (resources/ when none is given); tools/check_art.py reruns them all
into a temporary folder and compares what they write with resources/.
"""
import json
import os
import sys

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LAYER = "Menu"
WHITE = "#FFFFFF"


def out_root():
    """The folder the generator writes under: its one argument, else the repository's resources/."""
    return sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPOSITORY, "resources")


# --- scene objects ---------------------------------------------------------------------------------

def obj(name, pos=(0, 0, 0), scale=None, comps=None, children=None, active=True):
    o = {"name": name, "layer": LAYER, "position": list(pos)}
    if scale is not None:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def sprite(spr, color=WHITE, order=0, sorting_layer=None):
    s = {"type": "SpriteRenderer", "sprite": spr, "color": color, "sortingOrder": order}
    if sorting_layer:
        s["sortingLayerName"] = sorting_layer
    return s


def text(txt, size, color=WHITE, order=6, anchor="MiddleCenter", sorting_layer=None):
    t = {"type": "TextMesh", "text": txt, "characterSize": size, "anchor": anchor, "alignment": "Center",
         "color": color, "sortingOrder": order}
    if sorting_layer:
        t["sortingLayerName"] = sorting_layer
    return t


def art(name, pixels=128):
    return {"png": "Menus/Art/" + name, "pixelsPerUnit": pixels}


def rrect(name, pos, w, h, r, color, order, round_bottom=True, sorting_layer=None):
    """A rounded rectangle whose corners stay round at any size: two crossed bars and four (or, for
    a header band flat along its bottom, two) discs. Opaque colours only: the pieces overlap. Shape
    sprites leave a pixel clear at each edge: the pieces are scaled up by that much so that they
    meet."""
    fill = 128 / 126
    square = {"shape": "square", "size": 128}
    disc = {"shape": "circle", "size": 128}
    across_h = h - (2 * r if round_bottom else r)
    kids = [obj("Across", (0, 0 if round_bottom else -r / 2, 0), (w * fill, across_h * fill, 1),
                [sprite(square, color, order, sorting_layer)]),
            obj("Down", (0, 0, 0), ((w - 2 * r) * fill, h * fill, 1), [sprite(square, color, order, sorting_layer)])]
    corners = [(-1, 1), (1, 1)] + ([(-1, -1), (1, -1)] if round_bottom else [])
    for i, (sx, sy) in enumerate(corners):
        kids.append(obj("Corner%d" % i, (sx * (w / 2 - r), sy * (h / 2 - r), 0), (2 * r * fill, 2 * r * fill, 1),
                        [sprite(disc, color, order, sorting_layer)]))
    return obj(name, pos, children=kids)


# --- writing -----------------------------------------------------------------------------------------

def write_text(rel, content):
    """Writes content to rel under the output folder, making its folders."""
    path = os.path.join(out_root(), rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(content)


def json_writer(folder):
    """write(path, data) for the menus' layout: one key a line, indented by one space."""
    def write(path, data):
        write_text(os.path.join(folder, path), json.dumps(data, indent=1) + "\n")
    return write


def dump(value, indent=0):
    """The racers' layout: JSON with short lists of numbers kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(isinstance(v, (int, float)) for v in value) or all(isinstance(v, list) and
                                                                   all(isinstance(x, (int, float)) for x in v)
                                                                   for v in value) and len(value) <= 6:
            return json.dumps(value)
        if not value:
            return "[]"
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, float):
        return json.dumps(round(value, 4))
    return json.dumps(value)


def compact_writer(folder):
    """write(name, data) for the racers' layout, to folder/name.json."""
    def write(name, data):
        write_text(os.path.join(folder, name + ".json"), dump(data) + "\n")
    return write
