#!/usr/bin/env python3
"""Writes the racer templates: the shared paddling rig, rank label and tomato splash, the five
characters (each seated in a float ring), the player's racer and the four rivals.

    python3 -m tools.racerart.make_racers        (from the repository root)

Model space: a character faces -z (towards the race camera), y up, the water line at y = 0.
"ArmL" is the arm on the -x side: the one seen on the screen's left, which paddles when the racer
turns left (the heading grows). Edit the tables here and run the script; the JSON it writes
under resources/Game/ is what the game loads.
"""
from tools.artkit import WHITE, compact_writer

write = compact_writer("Game")

# --- shapes ----------------------------------------------------------------------------------------


def mesh(name, shape, color, pos=None, rot=None, scale=None, children=None, **extra):
    node = {"name": name}
    if pos is not None:
        node["position"] = pos
    if rot is not None:
        node["rotation"] = rot
    if scale is not None:
        node["scale"] = scale
    r = {"type": "MeshRenderer", "mesh": shape, "color": color}
    r.update(extra)
    node["components"] = [r]
    if children:
        node["children"] = children
    return node


def group(name, pos=None, rot=None, scale=None, children=None, **keys):
    node = {"name": name}
    if pos is not None:
        node["position"] = pos
    if rot is not None:
        node["rotation"] = rot
    if scale is not None:
        node["scale"] = scale
    node.update(keys)
    if children:
        node["children"] = children
    return node


def sphere(r, seg=10):
    return {"sphere": r, "segments": seg}


def capsule(r, h, seg=10):
    return {"capsule": [r, h], "segments": seg}


def cone(r, h, seg=8):
    return {"cone": [r, h], "segments": seg}


def cyl(r, h, seg=12):
    return {"cylinder": [r, h], "segments": seg}


BLACK = "#1A1A1A"


def eyes(x, y, z, r=0.11, pupil=0.065, white=WHITE, spread_z=0.085):
    """Two eyes on the face (the -z side): whites with pupils in front."""
    out = []
    for side, sx in (("L", -x), ("R", x)):
        out.append(mesh("Eye" + side, sphere(r, 8), white, [sx, y, z],
                        children=[mesh("Pupil", sphere(pupil, 6), BLACK, [0, 0.01, -spread_z], shading="unlit")]))
    return out


# --- the float ring ----------------------------------------------------------------------------------


def float_ring(ring, stripe):
    bands = []
    for i, (deg, yaw) in enumerate(((45, -135), (135, 135), (225, 45), (315, -45))):
        import math
        a = math.radians(deg)
        bands.append(mesh("Band%d" % i, sphere(0.41, 10), stripe, [round(0.95 * math.cos(a), 3), 0,
                                                                  round(0.95 * math.sin(a), 3)],
                          [0, yaw, 0], [0.42, 1, 1]))
    return group("Float", [0, 0, 0], children=[mesh("Ring", {"torus": [0.95, 0.38], "segments": 18}, ring)] + bands)


# --- arms -------------------------------------------------------------------------------------------------


def arm(side, sleeve, skin, hand=None, flipper=False):
    x = -0.4 if side == "L" else 0.4
    rest_z = -40 if side == "L" else 40
    parts = [mesh("Sleeve", sphere(0.17, 8), sleeve)]
    if flipper:
        parts.append(mesh("Arm", capsule(0.14, 0.9, 8), skin, [0, -0.42, 0], scale=[0.55, 1, 1.25]))
    else:
        parts.append(mesh("Arm", capsule(0.11, 0.78, 8), skin, [0, -0.38, 0]))
        parts.append(mesh("Hand", sphere(0.15, 8), hand or skin, [0, -0.8, 0]))
    return group("Arm" + side, [x, 0.92, 0], [15, 0, rest_z], children=parts)


def splash(side):
    x = -1.5 if side == "L" else 1.5
    return group("Splash" + side, [x, 0.08, -0.3], scale=[0.01, 0.01, 0.01], children=[
        mesh("Foam", sphere(0.5, 10), WHITE, [0, 0, 0], scale=[1, 0.32, 1]),
        mesh("Ripple", {"torus": [0.62, 0.07], "segments": 14}, "#E8F7FF", [0, -0.04, 0]),
        mesh("DropA", sphere(0.15, 6), WHITE, [-0.32, 0.42, -0.15]),
        mesh("DropB", sphere(0.12, 6), WHITE, [0.28, 0.6, 0.1]),
        mesh("DropC", sphere(0.13, 6), "#DFF4FF", [0.05, 0.5, -0.4]),
        mesh("DropD", sphere(0.1, 6), WHITE, [-0.1, 0.78, 0.15])])


# --- the characters ---------------------------------------------------------------------------------------


def character_root(name, ring, stripe, body, head, arms_pair, extra=None, float_node=None):
    """A character's root: the float, the torso with head and arms, the paddle splashes and the rig."""
    torso = group("Torso", [0, 0.1, 0], children=body + [group("Head", [0, 1.3, 0], children=head)] + arms_pair)
    children = [float_node or float_ring(ring, stripe), torso, splash("L"), splash("R"),
                {"name": "Rig", "template": "Game/Racers/Paddler"}]
    if extra:
        children[2:2] = extra
    # The splashes are switched off between strokes, when the animation shrinks them away.
    return {"name": name, "components": [{"type": "clPaddleSplashes"}], "children": children}


def character(name, ring, stripe, body, head, arms_pair, extra=None):
    write("Racers/" + name, character_root(name, ring, stripe, body, head, arms_pair, extra))


def parts(ring, stripe, body, head, arms_pair, extra=None):
    return {"ring": ring, "stripe": stripe, "body": body, "head": head, "arms_pair": arms_pair, "extra": extra}


def kid():
    skin, shirt, cap = "#F7C59F", "#3A86FF", "#FF3B3B"
    body = [mesh("Body", capsule(0.38, 1.05), shirt, [0, 0.5, 0]),
            mesh("Badge", sphere(0.1, 6), "#FFD23F", [0.15, 0.75, -0.35], scale=[1, 1, 0.4])]
    head = ([mesh("Face", sphere(0.42, 12), skin)] + eyes(0.15, 0.06, -0.34) +
            [mesh("Cap", sphere(0.44, 12), cap, [0, 0.12, 0.02], scale=[1, 0.62, 1]),
             mesh("Brim", cyl(0.3, 0.05), cap, [0, 0.13, -0.4], scale=[1.15, 1, 1]),
             mesh("Button", sphere(0.06, 6), WHITE, [0, 0.4, 0.02]),
             mesh("Smile", {"box": [0.2, 0.04, 0.05]}, "#B5473A", [0, -0.17, -0.39]),
             mesh("CheekL", sphere(0.06, 6), "#FF9AA2", [-0.24, -0.08, -0.32]),
             mesh("CheekR", sphere(0.06, 6), "#FF9AA2", [0.24, -0.08, -0.32])])
    return parts("#FFD23F", "#FF4D4D", body, head, [arm("L", shirt, skin), arm("R", shirt, skin)])


def frog():
    green, light = "#5DBB3F", "#C5F28A"
    body = [mesh("Body", capsule(0.4, 1.0), green, [0, 0.48, 0]),
            mesh("Belly", sphere(0.33, 10), light, [0, 0.42, -0.22], scale=[1, 1.2, 0.6])]
    head = ([mesh("Face", sphere(0.42, 12), green, [0, -0.02, 0], scale=[1.25, 0.8, 1.05]),
             mesh("Mouth", {"box": [0.56, 0.05, 0.05]}, "#C2185B", [0, -0.14, -0.42])] +
            eyes(0.22, 0.3, -0.2, r=0.16, pupil=0.08, spread_z=0.13) +
            [mesh("LidL", sphere(0.17, 8), green, [-0.22, 0.35, -0.17], scale=[1, 0.55, 1]),
             mesh("LidR", sphere(0.17, 8), green, [0.22, 0.35, -0.17], scale=[1, 0.55, 1]),
             mesh("CheekL", sphere(0.07, 6), "#FF8FB1", [-0.36, -0.06, -0.3]),
             mesh("CheekR", sphere(0.07, 6), "#FF8FB1", [0.36, -0.06, -0.3])])
    return parts("#FF7EB6", WHITE, body, head,
              [arm("L", green, green, light), arm("R", green, green, light)])


def penguin():
    black, white, orange = "#2B2D42", WHITE, "#FF9F1C"
    body = [mesh("Body", capsule(0.44, 1.15), black, [0, 0.52, 0]),
            mesh("Belly", sphere(0.36, 10), white, [0, 0.45, -0.2], scale=[1, 1.25, 0.65])]
    head = ([mesh("Skull", sphere(0.4, 12), black),
             mesh("Face", sphere(0.3, 10), white, [0, -0.03, -0.17], scale=[1.15, 0.95, 0.75])] +
            eyes(0.13, 0.06, -0.36, r=0.08, pupil=0.055, spread_z=0.05) +
            [mesh("Beak", cone(0.12, 0.3, 8), orange, [0, -0.08, -0.42], [-90, 0, 0]),
             mesh("CheekL", sphere(0.06, 6), "#FFB5C2", [-0.22, -0.1, -0.3]),
             mesh("CheekR", sphere(0.06, 6), "#FFB5C2", [0.22, -0.1, -0.3])])
    return parts("#E63946", WHITE, body, head,
              [arm("L", black, black, flipper=True), arm("R", black, black, flipper=True)])


def bear():
    brown, tan = "#A0673C", "#E8C39E"
    body = [mesh("Body", capsule(0.42, 1.05), brown, [0, 0.5, 0]),
            mesh("Belly", sphere(0.32, 10), tan, [0, 0.42, -0.24], scale=[1, 1.2, 0.55])]
    head = ([mesh("Face", sphere(0.43, 12), brown),
             mesh("EarL", sphere(0.15, 8), brown, [-0.32, 0.32, 0.02],
                  children=[mesh("Inner", sphere(0.08, 6), tan, [0, 0, -0.1])]),
             mesh("EarR", sphere(0.15, 8), brown, [0.32, 0.32, 0.02],
                  children=[mesh("Inner", sphere(0.08, 6), tan, [0, 0, -0.1])]),
             mesh("Muzzle", sphere(0.19, 10), tan, [0, -0.12, -0.34], scale=[1.25, 0.9, 0.9]),
             mesh("Nose", sphere(0.075, 6), BLACK, [0, -0.05, -0.51], shading="unlit")] +
            eyes(0.16, 0.1, -0.35, r=0.075, pupil=0.05, white="#FFFFFF", spread_z=0.045))
    return parts("#9B5DE5", "#FEE440", body, head,
              [arm("L", brown, brown, tan), arm("R", brown, brown, tan)])


def fox():
    orange, white = "#FF7F2A", WHITE
    body = [mesh("Body", capsule(0.38, 1.05), orange, [0, 0.5, 0]),
            mesh("Chest", sphere(0.3, 10), white, [0, 0.55, -0.22], scale=[1, 1.2, 0.55])]
    head = ([mesh("Face", sphere(0.39, 12), orange),
             mesh("Snout", cone(0.17, 0.36, 8), white, [0, -0.1, -0.44], [-90, 0, 0]),
             mesh("Nose", sphere(0.06, 6), BLACK, [0, -0.1, -0.62], shading="unlit"),
             mesh("EarL", cone(0.15, 0.38, 6), orange, [-0.22, 0.38, 0], [0, 0, 18],
                  children=[mesh("Tip", cone(0.07, 0.14, 6), BLACK, [0, 0.14, 0])]),
             mesh("EarR", cone(0.15, 0.38, 6), orange, [0.22, 0.38, 0], [0, 0, -18],
                  children=[mesh("Tip", cone(0.07, 0.14, 6), BLACK, [0, 0.14, 0])])] +
            eyes(0.15, 0.09, -0.31, r=0.085, pupil=0.055, spread_z=0.05))
    tail = [mesh("Tail", sphere(0.3, 10), orange, [0.1, 0.55, 0.85], [-30, 0, 0], [0.7, 0.7, 1.5],
                 children=[mesh("TailTip", sphere(0.2, 8), white, [0, 0, 0.22])])]
    return parts("#9EF01A", WHITE, body, head,
              [arm("L", orange, orange, BLACK), arm("R", orange, orange, BLACK)], extra=tail)


CHARACTERS = [("Kid", kid), ("Frog", frog), ("Penguin", penguin), ("Bear", bear), ("Fox", fox)]


# --- the paddling rig --------------------------------------------------------------------------------------


def mirror(keys):
    """The same stroke on the other side: x kept, y and z turned the other way."""
    return [[t, x, -y, -z] for t, x, y, z in keys]


def mirror_x(keys):
    return [[t, -x, y, z] for t, x, y, z in keys]


# Characters and their floats at this size read well from the race camera.
SCALE = 1.25
# The characters lean back in their rings and lift their faces towards the race camera above.
LEAN = 14
NOD = 10


def paddler():
    rest_l = [[0, 15, 0, -40], [1, 8, 0, -46], [2, 15, 0, -40]]
    # One stroke: reach forward to the water, pull back along the side, lift out, swing forward.
    stroke = [[0, 65, 0, -52], [0.28, -35, 0, -60], [0.42, -30, 0, -100], [0.7, 65, 0, -52]]
    hold = [[0, 20, 0, 32], [0.35, 14, 0, 36], [0.7, 20, 0, 32]]
    lean = [[0, LEAN, -12, 13], [0.28, LEAN, 12, 16], [0.7, LEAN, -12, 13]]
    dip = [[0, 0, 0.12, 0], [0.28, 0, 0.05, 0], [0.7, 0, 0.12, 0]]
    head_l = [[0, NOD, 10, -6], [0.28, NOD, -6, -8], [0.7, NOD, 10, -6]]
    foam = [[0, 0.01, 0.01, 0.01], [0.06, 0.5, 0.5, 0.5], [0.22, 1.15, 1.0, 1.15], [0.36, 0.6, 0.4, 0.6],
            [0.44, 0.01, 0.01, 0.01], [0.7, 0.01, 0.01, 0.01]]
    none = [[0, 0.01, 0.01, 0.01], [0.7, 0.01, 0.01, 0.01]]

    def side(name, arm_stroke, arm_hold, lean_keys, head_keys, foam_l, foam_r):
        first, second = ("ArmL", "ArmR")
        return {"name": "Base Layer." + name, "loop": True, "length": 0.7, "tracks": [
            {"path": "../Torso", "position": dip, "rotation": lean_keys},
            {"path": "../Torso/Head", "rotation": head_keys},
            {"path": "../Torso/" + first, "rotation": arm_stroke if name.endswith("LeftHand") else arm_hold},
            {"path": "../Torso/" + second, "rotation": arm_hold if name.endswith("LeftHand") else arm_stroke},
            {"path": "../SplashL", "scale": foam_l},
            {"path": "../SplashR", "scale": foam_r}]}

    states = [
        {"name": "Base Layer.BoiaIdle", "loop": True, "length": 2, "tracks": [
            {"path": "../Torso", "position": [[0, 0, 0.1, 0], [1, 0, 0.15, 0], [2, 0, 0.1, 0]],
             "rotation": [[0, LEAN, 0, 3], [1, LEAN, 0, -3], [2, LEAN, 0, 3]]},
            {"path": "../Torso/Head", "rotation": [[0, NOD, -10, 0], [1, NOD, 10, 0], [2, NOD, -10, 0]]},
            {"path": "../Torso/ArmL", "rotation": rest_l},
            {"path": "../Torso/ArmR", "rotation": mirror(rest_l)},
            {"path": "../SplashL", "scale": [[0, 0.01, 0.01, 0.01], [2, 0.01, 0.01, 0.01]]},
            {"path": "../SplashR", "scale": [[0, 0.01, 0.01, 0.01], [2, 0.01, 0.01, 0.01]]}]},
        side("BoiaLeftHand", stroke, hold, lean, head_l, foam, none),
        side("BoiaRightHand", mirror(stroke), mirror(hold), mirror(lean), mirror(head_l), none, foam),
        {"name": "Arms.Empty", "loop": True, "length": 1, "tracks": []},
        {"name": "Arms.Fly", "loop": True, "length": 0.4, "tracks": [
            {"path": "../Torso/ArmL", "rotation": [[0, 10, 0, -140], [0.2, -10, 0, -170], [0.4, 10, 0, -140]]},
            {"path": "../Torso/ArmR", "rotation": [[0, -10, 0, 170], [0.2, 10, 0, 140], [0.4, -10, 0, 170]]}]}]
    write("Racers/Paddler", {"name": "Paddler", "components": [{"type": "Animator", "states": states}]})


# --- the rank label and the tomato splash -----------------------------------------------------------------


def rank_label():
    gold, ink = "#FFC93C", "#1B4965"
    crown = group("Crown", [0, 0.7, 0], children=[
        mesh("Band", cyl(0.3, 0.16, 10), gold, [0, 0, 0]),
        mesh("PointL", cone(0.1, 0.28, 5), gold, [-0.21, 0.2, 0]),
        mesh("PointM", cone(0.11, 0.34, 5), gold, [0, 0.23, 0]),
        mesh("PointR", cone(0.1, 0.28, 5), gold, [0.21, 0.2, 0]),
        mesh("Gem", sphere(0.07, 6), "#E63946", [0, 0.02, -0.29])], active=False)
    write("Racers/RankLabel", {"name": "RankLabel", "children": [
        mesh("Rim", cyl(0.5, 0.05, 16), ink, [0, 0, 0.03], [90, 0, 0], shading="unlit"),
        mesh("Badge", cyl(0.42, 0.06, 16), WHITE, [0, 0, 0], [90, 0, 0], shading="unlit"),
        {"name": "Text", "position": [0, 0.02, -0.05], "components": [
            {"type": "TextMesh", "text": "", "characterSize": 0.62, "anchor": "MiddleCenter", "alignment": "Center",
             "color": ink}]},
        crown]})


def tomato_splash():
    red, seed = "#E63946", "#FFE066"
    write("Racers/TomatoSplash", {"name": "TomatoSplash", "children": [
        mesh("Blob", sphere(0.26, 10), red, [0, 0.1, -0.36], scale=[1.35, 0.95, 0.5]),
        mesh("BlobTop", sphere(0.17, 8), red, [-0.2, 0.36, -0.24], scale=[1.2, 0.8, 0.9]),
        mesh("BlobSide", sphere(0.14, 8), red, [0.28, -0.05, -0.3]),
        mesh("Drip", sphere(0.07, 6), red, [0.1, -0.2, -0.4], scale=[1, 1.6, 1]),
        mesh("DripB", sphere(0.06, 6), red, [-0.16, -0.16, -0.4], scale=[1, 1.5, 1]),
        mesh("SeedA", sphere(0.03, 4), seed, [-0.06, 0.16, -0.5]),
        mesh("SeedB", sphere(0.03, 4), seed, [0.09, 0.06, -0.5]),
        mesh("Stem", cone(0.09, 0.12, 5), "#2A9D8F", [-0.2, 0.5, -0.22])]})


# --- the racers ---------------------------------------------------------------------------------------------


def racer(rel, name, script, collider_script, script_ref_key, layer, tag, char, mesh_yaw, head_y):
    real_comps = [{"type": "SphereCollider", "center": [0, 1.9, 0], "radius": 1.2, "isTrigger": True},
                  {"type": collider_script, "pCollider": "@:SphereCollider", script_ref_key: "@/:" + script}]
    comp = {"type": script,
            "pAnimator": "@Visual/Mesh/BoPivot/Character/Rig:Animator",
            "pCollider": "@Real:SphereCollider",
            "pReal": {"pTransform": "@Real"},
            "pVisual": {"pTransform": "@Visual", "pMesh": "@Visual/Mesh", "pBoPivot": "@Visual/Mesh/BoPivot"},
            "pRank": {"pTransform": "@Visual/Rank", "pText": "@Visual/Rank/Text:TextMesh",
                      "pCrown": "@Visual/Rank/Crown", "pX": "@Visual/Rank/Badge"},
            "pTomato": "@Visual/Mesh/BoPivot/Tomato"}
    visual = group("Visual", children=[
        group("Mesh", [0, 2, 0], [0, mesh_yaw, 0], children=[
            group("BoPivot", children=[
                {"name": "Character", "template": "Game/Racers/" + char, "scale": SCALE},
                {"name": "Tomato", "template": "Game/Racers/TomatoSplash", "position": [0, head_y * SCALE, 0],
                 "scale": SCALE, "active": False}])]),
        {"name": "Rank", "template": "Game/Racers/RankLabel", "position": [0, 5.3, 0], "scale": 1.5,
         "active": False}])
    write(rel, {"name": name, "tag": tag, "components": [comp], "children": [
        {"name": "Real", "tag": tag, "layer": layer, "components": real_comps}, visual]})


def main():
    paddler()
    rank_label()
    tomato_splash()
    for name, make in CHARACTERS:
        character(name, **make())
    head_y = 1.4  # torso pivot 0.1 + head pivot 1.3: where the splash sits on the face
    racer("Players/Player_01", "Player_01", "clPlayer", "clPlayerCollider", "pPlayerScript", "Player", "Player",
          "Kid", 0, head_y)
    for i, char in enumerate(("Frog", "Penguin", "Bear", "Fox")):
        # The rival's own axes point along its travel (+z), so its model turns round to face forward.
        racer("Enemies/Enemy_%02d" % i, "Enemy_%02d" % i, "clEnemy", "clEnemyCollider", "pEnemyScript", "Enemy",
              "Enemy", char, 180, head_y)


if __name__ == "__main__":
    main()
