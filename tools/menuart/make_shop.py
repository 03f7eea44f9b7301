#!/usr/bin/env python3
"""Writes the shop's templates: the sub-menu "Menus/SubMenus/SubShop", its product block
"Menus/Shop/Product", and the news popup "Menus/Popups/PopupNewsfeed" (listed by
tools/popupart/make_popups.py).

The shop is laid out like the other menus (10 units high, within x = +-2.7): a header with the
back button, the token jar, the carousel of racer looks in the middle (the product in front at
full size, its neighbours smaller) and the front product's name and state under it.

    python3 -m tools.menuart.make_shop        (from the repository root)
"""
from tools.menuart.make_menus import INK, art, button, card, label, obj, panel, pivot, sprite, text, write
from tools.popupart import make_popups

BLOCK = [2.3, 3.4]
SPACING = [0.35, 0]


def badge(name, pos, icon, color, size, active=True, children=None):
    return obj(name, pos, (size, size, 1), [sprite(art(icon), color, 7)], children=children, active=active)


def product():
    """One carousel block: the card, the look standing on its puddle, and the three looks of the product:
    locked (padlock), unlocked (a bright backdrop) and the "new" burst."""
    w, h = BLOCK
    locked = obj("Locked", (0, 0, 0), children=[
        panel("Shade", (0, 0, 0.25), w - 0.15, h - 0.15, "#A9AEC4", 1),
        obj("LockDisc", (0.72, 1.22, 0.1), (0.62, 0.62, 1), [sprite({"shape": "circle", "size": 128}, INK, 5)]),
        badge("Lock", (0.72, 1.22, 0.05), "Icon_Privacy", "#FFFFFF", 0.4),
        label("Mystery", (0, 0.35, -1.6), "?", 0.9, "#FFFFFF80", order=8)])
    unlocked = obj("Unlocked", (0, 0, 0), children=[
        panel("Sky", (0, 0.2, 0.25), w - 0.15, h - 0.55, "#BFE6FF", 1),
        panel("Water", (0, -1.15, 0.24), w - 0.15, 0.95, "#3FA7D6", 2)])
    new = obj("New", (0.7, 1.25, -1.7), (0.55, 0.55, 1), children=[
        obj("Burst", (0, 0, 0), (1.45, 1.45, 1), [sprite(art("Badge_Burst"), "#FF006E", 8)]),
        label("Text", (0, 0.02, -0.01), "NEW", 0.42, "#FFFFFF", order=9)], active=False)
    look = obj("Look", (0, -1.05, -0.9), (0.62, 0.62, 0.62))
    look["rotation"] = [12, 0, 0]
    return obj("Product", comps=[{
        "type": "clSWBStoreProduct", "notPurchasedPivot": "@Locked", "purchasedPivot": "@Unlocked",
        "newPivot": "@New", "pLookPivot": "@Look"}], children=[
        card("Rim", (0, -0.08, 0.32), w + 0.08, h + 0.08, "#00000040", 0, r=0.3),
        card("Card", (0, 0, 0.3), w, h, "#FFFFFF", 0, r=0.3),
        locked, unlocked, look, new])


def sub_shop():
    header = [
        panel("HeaderPanel", (0, 4.15, 0.05), 5.6, 1.0, "#FF006E"),
        obj("HeaderIcon", (-0.95, 4.15, 0), (0.55, 0.55, 1), [sprite(art("Icon_Shop"), "#FFFFFF", 3)]),
        # From beside the icon to the right, so that a longer word ("BOUTIQUE") keeps clear of it.
        obj("Title", (-0.6, 4.15, 0), comps=[text("SHOP", 0.62, "#FFFFFF", 6, "MiddleLeft")]),
        button("Back", (-2.2, 4.15, 0), 0.42, "#2B2D42", "Icon_Back", "NTF_BACK_BTN_PRESSED", back=True),
    ]
    jar = [
        # The jar and, under it on the same dark pill, what it is for and how many looks are
        # unlocked: readable over the course's white START banner behind the shop.
        panel("JarPanel", (0, 2.84, 0.05), 4.6, 1.2, "#2B2D42D0"),
        obj("Token", (-1.35, 3.1, 0), (0.46, 0.46, 1), [sprite(art("Icon_Token"), "#FFC93C", 3)]),
        label("Tokens", (0.15, 3.1, 0), "0 / 24", 0.36, "#FFC93C"),
        label("JarHint", (-0.45, 2.52, 0), "coins earn a new racer", 0.24, "#FFFFFF",
              comps=[{"type": "clFitText", "maxWidth": 3.1}]),
    ]
    carousel = obj("Carousel", (0, 0.3, 0), comps=[
        {"type": "BoxCollider2D", "size": [8, BLOCK[1] + 0.4]},
        {"type": "clSwipeControl", "blockSize": BLOCK, "blockSpacing": SPACING, "scaleMode": 0,
         "scaleDownDistance": 2.65, "scaleInvisibleDistance": 4.0, "overSwipeTolerance": 1.2}])
    below = [
        panel("NamePanel", (0, -2.05, 0.05), 4.0, 0.8, "#FFFFFFF2"),
        label("Name", (0, -2.05, 0), "", 0.44, INK),
        label("State", (0, -2.75, 0), "", 0.3, "#FFFFFF"),
        label("Hint", (0, -3.6, 0), "swipe to browse", 0.26, "#FFFFFFB0"),
        # How many looks are unlocked, of all of them.
        label("Count", (1.65, 2.52, 0), "1 / 56", 0.26, "#FFC93C"),
    ]
    main = pivot("Main", (0, 0, 0), (0, -11, 0), header + jar + [carousel] + below)
    return obj("SubShop", comps=[{
        "type": "clSubShop", "pMenuName": "Shop", "pMainPivot": "@Main:clMenuPositionComponent",
        "swipeControl": "@Main/Carousel:clSwipeControl", "productTemplate": "Menus/Shop/Product",
        "txtTokens": "@Main/Tokens:TextMesh", "txtName": "@Main/Name:TextMesh", "txtState": "@Main/State:TextMesh",
        "txtCount": "@Main/Count:TextMesh"}],
        children=[main])


def popup_newsfeed():
    """One of the maker's other games: its picture, its title, get it now or later."""
    p = make_popups
    h = 5.6
    children = [p.label("Caption", (0, h / 2 - 0.45, 0), "more games!", 0.46, "#FFFFFF"),
                p.rounded("Frame", (0, 0.45, 0.05), 2.9, 2.9, "#2B2D42", 2),
                p.obj("Picture", (0, 0.45, 0), (2.7, 2.7, 1), [p.sprite("shape:square", "#FFFFFF", 3)]),
                p.label("Title", (0, -1.35, 0), "", 0.38),
                p.pill("ButtonA", (0.95, -h / 2 + 0.75, 0), 2.2, "#7AC74F", "GET NOW", enter=True),
                p.pill("ButtonB", (-1.25, -h / 2 + 0.75, 0), 1.5, "#8E7DBE", "LATER", back=True)]
    return p.popup("PopupNewsfeed", "clPopupNewsfeed", h, "#3FA7D6", children, {
        "newsFeedImage": "@Pivot/Picture:SpriteRenderer", "txtTitle": "@Pivot/Title:TextMesh",
        "buttonA": "@Pivot/ButtonA:clMenuTouchComponent", "buttonB": "@Pivot/ButtonB:clMenuTouchComponent"})


if __name__ == "__main__":
    make_popups.write("Popups/PopupNewsfeed.json", popup_newsfeed())
    write("SubMenus/SubShop.json", sub_shop())
    write("Shop/Product.json", product())
