#!/usr/bin/env python3
"""Writes the popup templates: resources/Menus/Popups/*.json, Menus/PopupManager.json, the
developer console Menus/SubMenus/SubDebugConsole.json and the splash Menus/SplashScreen.json.

A popup is a rounded white card with a coloured header, drawn in the "Foreground" sorting layer so
that it lies over every sub-menu; a full-screen blocker collider behind it keeps presses beside the
card from reaching the menu below. Its pivot springs up from below the screen. Cards keep within
x = +-2.5 so that they fit a 9:16 phone (5.6 units across).

    python3 -m tools.popupart.make_popups        (from the repository root)
"""
from tools import artkit
from tools.artkit import art, json_writer, obj

SORT = "Foreground"
INK = "#2B2D42"
CARD_W = 4.9


def sprite(spr, color="#FFFFFF", order=0):
    return artkit.sprite(spr, color, order, sorting_layer=SORT)


def text(txt, size, color=INK, order=6):
    return artkit.text(txt, size, color, order, sorting_layer=SORT)


def rounded(name, pos, w, h, color, order):
    return obj(name, pos, (w, h, 1), [sprite({"shape": "roundedRect", "size": 128}, color, order)])


def rrect(name, pos, w, h, r, color, order, round_bottom=True):
    """A rounded rectangle whose corners stay round at any size (opaque colours only)."""
    return artkit.rrect(name, pos, w, h, r, color, order, round_bottom, sorting_layer=SORT)


def label(name, pos, txt, size, color=INK, order=6):
    return obj(name, pos, comps=[text(txt, size, color, order)])


def pill(name, pos, w, color, caption, back=False, enter=False):
    """A text button: a darker rim under a coloured pill, its label on top; collider and touch on the root."""
    touch = {"type": "clMenuTouchComponent", "touchEventsEnabled": True}
    if back:
        touch["backKey"] = True
    if enter:
        touch["enterKey"] = True
    h = 0.8
    return obj(name, pos, comps=[{"type": "BoxCollider2D", "size": [w, h]}, touch], children=[
        rounded("Rim", (0, -0.07, 0.02), w, h, "#00000040", 2),
        rounded("Face", (0, 0, 0.01), w, h, color, 3),
        label("Label", (0, 0.02, 0), caption, 0.38, "#FFFFFF", 5),
    ])


def blocker():
    return obj("Blocker", (0, 0, 0.5), comps=[{"type": "BoxCollider2D", "size": [40, 40]}])


def card(h, header, children):
    """The springing pivot holding the card, its header band and the given elements."""
    comps = [{"type": "clSpring2D"},
             {"type": "clMenuPositionComponent", "showingPosition": [0, 0.2, 0], "hiddenPosition": [0, -9, 0],
              "isHidding": True}]
    top = h / 2
    base = [rrect("Card", (0, -0.07, 0.12), CARD_W, h, 0.3, "#1B1D30", -1),
            rrect("Card", (0, 0, 0.1), CARD_W, h, 0.3, "#FFFFFF", 0),
            rrect("Header", (0, top - 0.45, 0.05), CARD_W, 0.9, 0.3, header, 1, round_bottom=False)]
    base[0]["name"] = "CardShade"
    return obj("Pivot", (0, -9, 0), comps=comps, children=base + children)


def popup(name, cls, h, header, children, fields):
    comp = {"type": cls, "pivot": "@Pivot:clMenuPositionComponent", "inputBlocker": "@Blocker"}
    comp.update(fields)
    return obj(name, comps=[comp], children=[blocker(), card(h, header, children)])


def texts(h):
    top = h / 2
    return [label("Caption", (0, top - 0.45, 0), "", 0.46, "#FFFFFF"),
            label("Message", (0, top - 1.55, 0), "", 0.34)]


TEXT_FIELDS = {"caption": "@Pivot/Caption:TextMesh", "message": "@Pivot/Message:TextMesh"}


def button_fields(letter):
    return {"button" + letter: "@Pivot/Button%s:clMenuTouchComponent" % letter,
            "button%sText" % letter: "@Pivot/Button%s/Label:TextMesh" % letter}


def popup_ok():
    h = 3.6
    return popup("PopupOk", "clPopupOk", h, "#FF8C42", texts(h) + [
        pill("ButtonA", (0, -h / 2 + 0.75, 0), 2.2, "#7AC74F", "OK", back=True, enter=True)],
        {**TEXT_FIELDS, **button_fields("A")})


def popup_yes_no():
    h = 3.6
    y = -h / 2 + 0.75
    return popup("PopupYesNo", "clPopupYesNo", h, "#8E7DBE", texts(h) + [
        pill("ButtonA", (-1.15, y, 0), 1.9, "#7AC74F", "yes", enter=True),
        pill("ButtonB", (1.15, y, 0), 1.9, "#E84A5F", "no", back=True)],
        {**TEXT_FIELDS, **button_fields("A"), **button_fields("B")})


def popup_yes_no_cancel():
    h = 4.4
    return popup("PopupYesNoCancel", "clPopupYesNoCancel", h, "#8E7DBE", texts(h) + [
        pill("ButtonA", (-1.15, -0.75, 0), 1.9, "#7AC74F", "yes", enter=True),
        pill("ButtonB", (1.15, -0.75, 0), 1.9, "#E84A5F", "no"),
        pill("ButtonC", (0, -1.7, 0), 2.4, "#6C6F8A", "cancel", back=True)],
        {**TEXT_FIELDS, **button_fields("A"), **button_fields("B"), **button_fields("C")})


def popup_no_buttons():
    h = 2.8
    return popup("PopupNoButtons", "clPopupNoButtons", h, "#3FA7D6", texts(h), TEXT_FIELDS)


def popup_earned_stars():
    h = 4.4
    return popup("PopupEarnedStars", "clPopupEarnedStars", h, "#FFC93C", texts(h) + [
        label("Amount", (0, -0.45, 0), "+0", 0.8, "#FF8C42"),
        pill("ButtonA", (0, -h / 2 + 0.75, 0), 2.2, "#7AC74F", "OK", back=True, enter=True)],
        {**TEXT_FIELDS, **button_fields("A"), "amountText": "@Pivot/Amount:TextMesh"})


def earnings(name, cls, line2_name, line2, extra_children=(), extra_fields=None):
    h = 4.6
    y = -h / 2 + 0.75
    children = [label("YouEarned", (0, h / 2 - 0.45, 0), "you earned", 0.46, "#FFFFFF"),
                label("Amount", (0, 0.55, 0), "0", 0.8, "#FF8C42"),
                label(line2_name, (0, -0.35, 0), line2, 0.34),
                pill("ButtonA", (-1.15, y, 0), 1.9, "#7AC74F", "collect", enter=True),
                pill("ButtonB", (1.15, y, 0), 1.9, "#3FA7D6", "double", back=True)] + list(extra_children)
    fields = {"txtYouEarned": "@Pivot/YouEarned:TextMesh", "txtAmount": "@Pivot/Amount:TextMesh",
              "txt" + line2_name: "@Pivot/%s:TextMesh" % line2_name, **button_fields("A"), **button_fields("B")}
    fields.update(extra_fields or {})
    return popup(name, cls, h, "#FFC93C", children, fields)


def popup_end_run():
    return earnings("PopupEndRun", "clPopupEndRun", "ThisRun", "this run")


def popup_offline_earnings():
    promo = pill("CrossPromo", (0, 1.55, 0), 2.4, "#E84A5F", "more games")
    return earnings("PopupOfflineEarnings", "clPopupOfflineEarnings", "WhileOffline", "while you were away",
                    [promo], {"btnCrossPromo": "@Pivot/CrossPromo"})


def neighbour(name, showing, hidden, color):
    """A side panel that springs in holding a neighbouring look of the shop's row (its card, a
    puddle to stand on, the look, a small caption)."""
    return obj(name, hidden, comps=[
        {"type": "clSpring2D"},
        {"type": "clMenuPositionComponent", "showingPosition": list(showing), "hiddenPosition": list(hidden),
         "isHidding": True}], children=[
        rounded("Card", (0, 0, 0.3), 1.15, 1.7, "#FFFFFF", 1),
        rounded("Sky", (0, 0.12, 0.25), 1.0, 1.25, color, 2),
        obj("Puddle", (0, -0.45, 0.2), (0.85, 0.22, 1), [sprite({"shape": "circle", "size": 128}, "#3FA7D6", 3)]),
        obj("Look", (0, -0.5, -0.6), (0.3, 0.3, 0.3)),
        label("Caption", (0, -0.68, -0.7), "", 0.18, "#2B2D42", 9)])


def popup_funny_unlock():
    h = 5.0
    # The ball pops up over the stone and drops onto it, growing as it comes (from below the
    # header: the ball and its badge never pass over the caption); the impact lights the
    # confetti and brings up the OK button.
    anim = {"type": "Animator", "speed": 1, "states": [{
        "name": "Base Layer.Drop", "loop": False, "length": 1.0,
        "tracks": [{"path": "Ball", "position": [[0, 0, 0.7, 0], [0.45, 0, 0.2, 0], [0.6, 0, 0.38, 0],
                                                 [0.75, 0, 0.2, 0]],
                    "scale": [[0, 0.35, 0.35, 1], [0.45, 1.1, 1.1, 1]]}],
        "events": [{"time": 0.45, "name": "ANIM_EVENT_IMPACT", "argument": ""},
                   {"time": 0.8, "name": "ANIM_EVENT_ACTIVATE_OK_BTN", "argument": ""}]}]}
    ball_pivot = obj("BallPivot", (0, 0.1, 0), comps=[
        anim, {"type": "clUnlockBallPivot", "popupScript": "@../..:clPopupFunnyUnlock", "impactParticles": "@Impact"}],
        children=[obj("Ball", (0, 0.7, 0), (0.35, 0.35, 1), [sprite({"shape": "circle", "size": 128}, "#FF8C42", 4)],
                      children=[obj("Hole", (0, 0, -0.01), (0.45, 0.45, 1),
                                    [sprite({"shape": "circle", "size": 128}, "#FFFFFF", 5)]),
                                # The unlocked racer look stands here, its "new" badge beside it.
                                obj("Look", (0, -0.42, -0.6), (0.42, 0.42, 0.42)),
                                obj("New", (0.55, 0.5, -1.2), (0.5, 0.5, 1), active=False, children=[
                                    obj("Burst", (0, 0, 0), (1.4, 1.4, 1), [sprite(art("Badge_Burst"), "#FF006E", 8)]),
                                    label("Text", (0, 0.02, -0.01), "NEW", 0.42, "#FFFFFF", 9)])]),
                  obj("Impact", (0, 0, -0.1), active=False, children=[
                      {"template": "Particles/PAR_ConfettiCelebration", "name": "Confetti"}])])
    children = [label("Caption", (0, h / 2 - 0.45, 0), "new racer!", 0.46, "#FFFFFF"),
                # A plinth: its dark front and its lit top face.
                obj("StonePivot", (0, -0.3, 0.05), children=[
                    rounded("Stone", (0, 0, 0), 1.6, 0.5, "#6C6F8A", 2),
                    rounded("StoneTop", (0, 0.1, -0.01), 1.36, 0.2, "#A4A7C0", 3)]),
                neighbour("Left", (-1.75, 0.35, 0), (-6, 0.35, 0), "#BFE6FF"),
                neighbour("Right", (1.75, 0.35, 0), (6, 0.35, 0), "#D8F3C0"),
                ball_pivot,
                label("Share", (0, -0.95, 0), "show your friends", 0.3),
                pill("ButtonA", (0.95, -h / 2 + 0.75, 0), 2.0, "#7AC74F", "RACE!", enter=True),
                pill("ButtonB", (-1.15, -h / 2 + 0.75, 0), 1.6, "#8E7DBE", "LATER", back=True)]
    return popup("PopupFunnyUnlock", "clPopupFunnyUnlock", h, "#FF8C42", children, {
        "pivotLeft": "@Pivot/Left:clMenuPositionComponent", "pivotRight": "@Pivot/Right:clMenuPositionComponent",
        "confetiPivot": "@Pivot/BallPivot/Impact", "txtCaption": "@Pivot/Caption:TextMesh",
        "txtShare": "@Pivot/Share:TextMesh", "buttonA": "@Pivot/ButtonA:clMenuTouchComponent",
        "ball": "@Pivot/BallPivot/Ball", "buttonSprite": "@Pivot/ButtonA/Face",
        "buttonsToActivate": ["@Pivot/ButtonA", "@Pivot/ButtonB"], "stonePivot": "@Pivot/StonePivot",
        "buttonB": "@Pivot/ButtonB:clMenuTouchComponent", "pLookPivot": "@Pivot/BallPivot/Ball/Look",
        "pNewBadge": "@Pivot/BallPivot/Ball/New", "pNeighbourLooks": ["@Pivot/Left/Look", "@Pivot/Right/Look"],
        "pNeighbourCaptions": ["@Pivot/Left/Caption:TextMesh", "@Pivot/Right/Caption:TextMesh"]})


def popup_debug_features():
    h = 3.9
    return popup("PopupDebugFeatures", "clPopupDebugFeatures", h, "#2B2D42", texts(h) + [
        label("Language", (0, -0.55, 0), "en", 0.3, "#6C6F8A"),
        pill("ButtonA", (0, -h / 2 + 0.75, 0), 2.2, "#7AC74F", "OK", back=True, enter=True)],
        {**TEXT_FIELDS, **button_fields("A"), "txtLanguage": "@Pivot/Language:TextMesh"})


def popup_shadow():
    """The dimming backdrop behind popups: over every sub-menu, under the popup cards."""
    return obj("PopupShadow", (0, 0, 0), (40, 40, 1), comps=[
        sprite("shape:square", "#00000000", -1),
        {"type": "clMenuColorFader", "initialState": 0, "interpolationTime": 0.2, "fadeSprite": "@:SpriteRenderer",
         "fadedOutColor": "#1B1D3000", "fadedInColor": "#1B1D30A0", "lerpRgb": False},
        {"type": "clFadeShadow", "fader": "@:clMenuColorFader"}])


DEFINITIONS = ["PopupOk", "PopupYesNo", "PopupYesNoCancel", "PopupNoButtons", "", "", "PopupFunnyUnlock",
               "PopupEarnedStars", "", "", "PopupNewsfeed", "", "", "", "", "PopupDebugFeatures", "PopupEndRun",
               "PopupOfflineEarnings"]


def popup_manager():
    return obj("PopupManager", comps=[
        {"type": "clPopupManager", "pPopupDefinitions": DEFINITIONS, "pShadowTemplate": "Menus/Popups/PopupShadow"},
        {"type": "clDebugConsoleKey", "pConsoleMenu": "SubDebugConsole"}])


def sub_debug_console():
    # The console itself is drawn by the debug GUI; the pivot only carries its title tag.
    main = obj("Main", (0, -9, 0), comps=[
        {"type": "clSpring2D"},
        {"type": "clMenuPositionComponent", "showingPosition": [0, -4.3, 0], "hiddenPosition": [0, -9, 0],
         "isHidding": True}], children=[
        rounded("Tag", (0, 0, 0.05), 4.0, 0.7, "#2B2D42E0", 0),
        label("Title", (0, 0, 0), "developer console  (F1 closes)", 0.28, "#FFFFFF")])
    return obj("SubDebugConsole", comps=[{"type": "clSubDebugConsole", "pMenuName": "DebugConsole",
                                          "pMainPivot": "@Main:clMenuPositionComponent"}], children=[main])


def splash():
    """The first picture: the river under a summer sky, a float ring bobbing on it, the title.
    Drawn in the "UI" sorting layer over everything the menu camera shows."""
    def shape(name, pos, size, kind, color, order):
        spr = "shape:square" if kind == "square" else {"shape": kind, "size": 128}
        o = obj(name, pos, (size[0], size[1], 1), [sprite(spr, color, order)])
        o["components"][0]["sortingLayerName"] = "UI"
        return o

    def words(name, pos, txt, size, color, order):
        o = label(name, pos, txt, size, color, order)
        o["components"][0]["sortingLayerName"] = "UI"
        return o

    children = [
        shape("Sky", (0, 2.5, 0.5), (40, 15, 1), "square", "#BFE6FF", 0),
        shape("River", (0, -4.0, 0.4), (40, 12, 1), "square", "#3FA7D6", 1),
        shape("Bank", (0, 0.55, 0.45), (40, 0.5, 1), "square", "#7AC74F", 1),
        shape("Sun", (1.9, 3.6, 0.3), (1.3, 1.3, 1), "circle", "#FFC93C", 2),
    ]
    for i, (x, y, w) in enumerate([(-1.6, -0.6, 1.4), (1.2, -1.5, 1.8), (-0.6, -3.3, 1.2), (1.7, -3.9, 1.0)]):
        children.append(shape("Wave%d" % i, (x, y, 0.2), (w, 0.14, 1), "roundedRect", "#FFFFFF90", 3))
    children += [
        shape("RingShade", (0.06, -2.28, 0.15), (2.3, 1.0, 1), "circle", "#2B2D4250", 3),
        shape("Ring", (0, -2.1, 0.1), (2.2, 1.05, 1), "circle", "#FF8C42", 4),
        shape("RingStripeL", (-0.75, -2.1, 0.08), (0.32, 0.5, 1), "roundedRect", "#FFFFFF", 5),
        shape("RingStripeR", (0.75, -2.1, 0.08), (0.32, 0.5, 1), "roundedRect", "#FFFFFF", 5),
        shape("Hole", (0, -2.05, 0.05), (1.0, 0.42, 1), "circle", "#2F8CB8", 6),
        words("TitleShade", (0.06, 1.74, 0.02), "QUORVANE", 0.95, INK, 7),
        words("Title", (0, 1.8, 0), "QUORVANE", 0.95, "#FFFFFF", 8),
        words("Subtitle", (0, 1.0, 0), "river race", 0.38, INK, 8),
    ]
    return obj("SplashScreen", (0, 0, 5), children=children)


write = json_writer("Menus")


if __name__ == "__main__":
    for make in (popup_ok, popup_yes_no, popup_yes_no_cancel, popup_no_buttons, popup_earned_stars, popup_end_run,
                 popup_offline_earnings, popup_funny_unlock, popup_debug_features, popup_shadow):
        data = make()
        write("Popups/%s.json" % data["name"], data)
    write("PopupManager.json", popup_manager())
    write("SubMenus/SubDebugConsole.json", sub_debug_console())
    write("SplashScreen.json", splash())
