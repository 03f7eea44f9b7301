#!/usr/bin/env python3
"""Writes the 56 racer looks of the shop, "Game/Shop/Look_00" .. "Look_55": a character in a float
ring, each with its own ring colours and pattern and (all but the first of each character) a hat.

    python3 -m tools.racerart.make_looks        (from the repository root)

Product p is character p % 7 (the five racer characters, a cat and a duck) in variant p // 7, so
neighbours in the shop's row are different characters. Variant 0 is the character as it races
(product 0 is the player's own racer); variants 1..7 each put on a different hat and float. A
look has the same rig and parts as a racer character, so the player's racer can wear it.
"""
import math

from tools.artkit import write_text
from tools.racerart.make_racers import (BLACK, WHITE, CHARACTERS, arm, capsule, character_root, cone, cyl, eyes,
                                        float_ring, group, mesh, parts, sphere, write)

PRODUCTS = 56
VARIANTS = 8


# --- two more characters (shop only) ----------------------------------------------------------------

def cat():
    fur, cream, pink, dark = "#F4A259", "#FFF1D6", "#FF8FAB", "#B5651D"
    body = [mesh("Body", capsule(0.39, 1.02), fur, [0, 0.5, 0]),
            mesh("Belly", sphere(0.3, 10), cream, [0, 0.42, -0.24], scale=[1, 1.2, 0.55])]
    head = ([mesh("Face", sphere(0.41, 12), fur),
             mesh("EarL", cone(0.14, 0.3, 6), fur, [-0.24, 0.34, 0], [0, 0, 22],
                  children=[mesh("Inner", cone(0.08, 0.18, 6), pink, [0, -0.02, -0.05])]),
             mesh("EarR", cone(0.14, 0.3, 6), fur, [0.24, 0.34, 0], [0, 0, -22],
                  children=[mesh("Inner", cone(0.08, 0.18, 6), pink, [0, -0.02, -0.05])]),
             mesh("StripeA", {"box": [0.06, 0.05, 0.3]}, dark, [0, 0.4, -0.08]),
             mesh("StripeB", {"box": [0.05, 0.05, 0.24]}, dark, [-0.13, 0.37, -0.1], [0, 0, 20]),
             mesh("StripeC", {"box": [0.05, 0.05, 0.24]}, dark, [0.13, 0.37, -0.1], [0, 0, -20]),
             mesh("MuzzleL", sphere(0.1, 8), cream, [-0.08, -0.13, -0.36]),
             mesh("MuzzleR", sphere(0.1, 8), cream, [0.08, -0.13, -0.36]),
             mesh("Nose", sphere(0.05, 6), pink, [0, -0.06, -0.42], shading="unlit"),
             mesh("WhiskerL", {"box": [0.3, 0.015, 0.015]}, BLACK, [-0.28, -0.12, -0.34], [0, 0, 8]),
             mesh("WhiskerR", {"box": [0.3, 0.015, 0.015]}, BLACK, [0.28, -0.12, -0.34], [0, 0, -8])] +
            eyes(0.15, 0.08, -0.33, r=0.09, pupil=0.06, white="#D9F99D", spread_z=0.05))
    return parts("#4CC9F0", WHITE, body, head, [arm("L", fur, fur, cream), arm("R", fur, fur, cream)])


def duck():
    yellow, orange = "#FFD60A", "#FF8C1A"
    body = [mesh("Body", capsule(0.42, 1.0), yellow, [0, 0.48, 0]),
            mesh("Chest", sphere(0.3, 10), "#FFF3B0", [0, 0.5, -0.24], scale=[1, 1.1, 0.55])]
    head = ([mesh("Face", sphere(0.4, 12), yellow),
             mesh("Beak", sphere(0.2, 10), orange, [0, -0.1, -0.4], scale=[1.3, 0.45, 1.1]),
             mesh("Tuft", cone(0.07, 0.22, 5), yellow, [0, 0.46, 0.02], [-20, 0, 0]),
             mesh("CheekL", sphere(0.06, 6), "#FFB5C2", [-0.25, -0.04, -0.3]),
             mesh("CheekR", sphere(0.06, 6), "#FFB5C2", [0.25, -0.04, -0.3])] +
            eyes(0.15, 0.1, -0.32, r=0.08, pupil=0.055, spread_z=0.05))
    return parts("#F72585", WHITE, body, head,
                 [arm("L", yellow, yellow, flipper=True), arm("R", yellow, yellow, flipper=True)])


LOOK_CHARACTERS = CHARACTERS + [("Cat", cat), ("Duck", duck)]
# Where a hat sits on each character's head (head-local) and how large it is.
HAT_SEAT = {"Kid": ([0, 0.34, 0.02], 1.0), "Frog": ([0, 0.3, 0.12], 0.9), "Penguin": ([0, 0.33, 0.02], 1.0),
            "Bear": ([0, 0.36, 0.02], 0.95), "Fox": ([0, 0.3, 0.04], 0.85), "Cat": ([0, 0.33, 0.04], 0.9),
            "Duck": ([0, 0.33, 0.04], 0.92)}


# --- hats ----------------------------------------------------------------------------------------------------

def hat_party(c):
    return [mesh("Cone", cone(0.2, 0.5, 10), c, [0, 0.22, 0]),
            mesh("Band", {"torus": [0.16, 0.035], "segments": 12}, WHITE, [0, 0.1, 0]),
            mesh("Pompom", sphere(0.08, 8), WHITE, [0, 0.48, 0])]


def hat_top(c):
    return [mesh("Brim", cyl(0.38, 0.04, 16), BLACK, [0, 0.02, 0]),
            mesh("Crown", cyl(0.24, 0.42, 14), BLACK, [0, 0.24, 0]),
            mesh("Band", cyl(0.245, 0.08, 14), c, [0, 0.09, 0])]


def hat_crown(c):
    gold = "#FFC93C"
    points = [mesh("Point%d" % i, cone(0.07, 0.2, 5), gold,
                   [round(0.22 * math.sin(a), 3), 0.2, round(-0.22 * math.cos(a), 3)])
              for i, a in enumerate(math.radians(d) for d in (0, 72, 144, 216, 288))]
    return [mesh("Band", cyl(0.26, 0.16, 12), gold, [0, 0.06, 0]),
            mesh("Gem", sphere(0.06, 6), c, [0, 0.07, -0.26])] + points


def hat_beanie(c):
    return [mesh("Dome", sphere(0.4, 12), c, [0, -0.02, 0], scale=[1.05, 0.7, 1.05]),
            mesh("Rim", {"torus": [0.38, 0.07], "segments": 16}, WHITE, [0, -0.03, 0]),
            mesh("Pompom", sphere(0.11, 8), WHITE, [0, 0.3, 0])]


def hat_cowboy(c):
    brown = "#8D5524"
    return [mesh("Brim", cyl(0.56, 0.04, 16), brown, [0, 0.03, 0], scale=[1, 1, 0.85]),
            mesh("Crown", sphere(0.27, 12), brown, [0, 0.16, 0], scale=[1, 0.9, 1.1]),
            mesh("Band", cyl(0.265, 0.06, 14), c, [0, 0.08, 0])]


def hat_propeller(c):
    return [mesh("Cap", sphere(0.38, 12), c, [0, -0.04, 0], scale=[1.05, 0.55, 1.05]),
            mesh("Stem", cyl(0.03, 0.14, 6), "#FFD23F", [0, 0.22, 0]),
            mesh("BladeA", {"box": [0.5, 0.02, 0.1]}, "#E63946", [0, 0.3, 0], [0, 30, 0]),
            mesh("BladeB", {"box": [0.5, 0.02, 0.1]}, "#3A86FF", [0, 0.3, 0], [0, 120, 0])]


def hat_flower(c):
    petals = [mesh("Petal%d" % i, sphere(0.1, 8), c,
                   [round(0.13 * math.cos(a), 3), 0.3, round(0.13 * math.sin(a), 3)], scale=[1, 0.5, 1])
              for i, a in enumerate(math.radians(d) for d in (0, 72, 144, 216, 288))]
    return [mesh("Stem", cyl(0.025, 0.3, 6), "#2A9D8F", [0, 0.12, 0]),
            mesh("Centre", sphere(0.08, 8), "#FFD23F", [0, 0.32, 0])] + petals


def hat_viking(c):
    grey = "#ADB5BD"
    return [mesh("Dome", sphere(0.4, 12), grey, [0, -0.04, 0], scale=[1.05, 0.7, 1.05]),
            mesh("Rim", {"torus": [0.39, 0.05], "segments": 16}, c, [0, -0.04, 0]),
            mesh("HornL", cone(0.08, 0.34, 8), "#FFF1D6", [-0.4, 0.14, 0], [0, 0, 50]),
            mesh("HornR", cone(0.08, 0.34, 8), "#FFF1D6", [0.4, 0.14, 0], [0, 0, -50])]


def hat_chef(c):
    return [mesh("Band", cyl(0.27, 0.2, 14), WHITE, [0, 0.08, 0]),
            mesh("Puff", sphere(0.3, 12), WHITE, [0, 0.3, 0], scale=[1.1, 0.75, 1.1]),
            mesh("Ribbon", cyl(0.275, 0.04, 14), c, [0, 0.02, 0])]


# Each hat with the word its wearer's name takes in the shop ("Royal Frog").
HATS = [("Party", hat_party), ("Dapper", hat_top), ("Royal", hat_crown), ("Cosy", hat_beanie),
        ("Cowboy", hat_cowboy), ("Whirly", hat_propeller), ("Flower", hat_flower),
        ("Viking", hat_viking), ("Chef", hat_chef)]
HAT_COLOURS = ["#E63946", "#3A86FF", "#06D6A0", "#FF006E", "#FB5607", "#8338EC", "#FFBE0B", "#118AB2", "#EF476F"]


# --- floats --------------------------------------------------------------------------------------------------

# ring colour, second colour, pattern
FLOATS = [("#FF4D6D", WHITE, "bands"), ("#3A86FF", "#FFD23F", "dots"), ("#2EC4B6", "#FF9F1C", "rim"),
          ("#8338EC", "#FFBE0B", "bands"), ("#FB5607", WHITE, "dots"), ("#06D6A0", "#118AB2", "rim"),
          ("#FFD166", "#EF476F", "bands"), ("#FF70A6", "#70D6FF", "dots"), ("#2B2D42", "#FFD23F", "rim"),
          ("#A7C957", "#6A4C93", "bands")]


def look_float(ring, second, pattern):
    if pattern == "bands":
        return float_ring(ring, second)
    base = [mesh("Ring", {"torus": [0.95, 0.38], "segments": 18}, ring)]
    if pattern == "dots":
        base += [mesh("Dot%d" % i, sphere(0.13, 6), second,
                      [round(0.95 * math.cos(a), 3), 0.3, round(0.95 * math.sin(a), 3)], scale=[1, 0.6, 1])
                 for i, a in enumerate(math.radians(22.5 + 45 * k) for k in range(8))]
    else:  # a band of the second colour round the top of the ring
        base.append(mesh("Rim", {"torus": [0.95, 0.2], "segments": 18}, second, [0, 0.22, 0]))
    return group("Float", [0, 0, 0], children=base)


# --- the looks -----------------------------------------------------------------------------------------------

def look_name(product):
    c, v = product % len(LOOK_CHARACTERS), product // len(LOOK_CHARACTERS)
    name = LOOK_CHARACTERS[c][0]
    return name if v == 0 else HATS[(v - 1 + c) % len(HATS)][0] + " " + name


def look(product):
    c, v = product % len(LOOK_CHARACTERS), product // len(LOOK_CHARACTERS)
    name, make = LOOK_CHARACTERS[c]
    p = make()
    head = list(p["head"])
    float_node = None
    if v > 0:
        _, hat = HATS[(v - 1 + c) % len(HATS)]
        if name == "Kid":  # the kid's own cap makes way for the hat
            head = [n for n in head if n["name"] not in ("Cap", "Brim", "Button")]
        seat, size = HAT_SEAT[name]
        head.append(group("Hat", seat, scale=[size, size, size],
                          children=hat(HAT_COLOURS[(c * 2 + v) % len(HAT_COLOURS)])))
        float_node = look_float(*FLOATS[(c * 3 + v) % len(FLOATS)])
    root = character_root("Look_%02d" % product, p["ring"], p["stripe"], p["body"], head, p["arms_pair"],
                          p["extra"], float_node)
    return root


def main():
    for product in range(PRODUCTS):
        write("Shop/Look_%02d" % product, look(product))
    # The shop's names of the looks, one a line in product order.
    write_text("Game/Shop/LookNames.txt", "".join(look_name(p) + "\n" for p in range(PRODUCTS)))


if __name__ == "__main__":
    main()
