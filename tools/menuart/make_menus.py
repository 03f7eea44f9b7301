#!/usr/bin/env python3
"""Writes the menu templates: resources/Menus/SubMenus/*.json, Menus/Shadow.json, Menus/MenuManager.json.

The menus are laid out for the menu camera's view, 10 units high; a 3:4 window shows 7.5 units
across and a 9:16 phone 5.6, so everything keeps within x = +-2.7. Buttons are tinted circles
with a darker rim under them and a white glyph from Menus/Art on top; texts sit on panels so
they stay readable over the river.

    python3 -m tools.menuart.make_menus        (from the repository root)
"""
from tools.artkit import LAYER, art, json_writer, obj, rrect, sprite, text

INK = "#2B2D42"


def pivot(name, showing, hidden, children, fit=True):
    comps = [{"type": "clSpring2D"},
             {"type": "clMenuPositionComponent", "showingPosition": list(showing), "hiddenPosition": list(hidden),
              "isHidding": True}]
    if fit:
        comps.append({"type": "clMenuFitToWidth", "referenceWidth": 5.6})
    return obj(name, hidden, comps=comps, children=children)


def button(name, pos, radius, color, icon, up, rim="#00000040", back=False, enter=False, extra=None):
    """A round button: rim, face, glyph; the collider and touch component on the root."""
    touch = {"type": "clMenuTouchComponent", "touchEventsEnabled": True, "touchUpNotification": up}
    if back:
        touch["backKey"] = True
    if enter:
        touch["enterKey"] = True
    d = radius * 2
    children = [
        obj("Rim", (0, -0.07 * d, 0.02), (d * 1.04, d * 1.04, 1), [sprite({"shape": "circle", "size": 128}, rim, 1)]),
        obj("Face", (0, 0, 0.01), (d, d, 1), [sprite({"shape": "circle", "size": 128}, color, 2)]),
        obj("Icon", (0, 0, 0), (d * 0.62, d * 0.62, 1), [sprite(art(icon), "#FFFFFF", 3)]),
    ]
    if extra:
        children += extra
    return obj(name, pos, comps=[{"type": "CircleCollider2D", "radius": radius}, touch], children=children)


def panel(name, pos, w, h, color="#FFFFFFEE", order=0):
    return obj(name, pos, (w, h, 1), [sprite({"shape": "roundedRect", "size": 128}, color, order)])


def card(name, pos, w, h, color="#FFFFFF", order=0, r=0.45, round_bottom=True):
    """An opaque rounded rectangle whose corners stay round at any size."""
    return rrect(name, pos, w, h, r, color, order, round_bottom)


def label(name, pos, txt, size, color="#FFFFFF", comps=None, order=6):
    return obj(name, pos, comps=[text(txt, size, color, order)] + (comps or []))


def fit_text(width):
    """On a text: drawn smaller where it would be wider than width (a long word in some language)."""
    return {"type": "clFitText", "maxWidth": width}


def key_hint(plain):
    """On a caption naming its button's key: the caption without the key where no key is at hand."""
    return {"type": "clKeyHint", "plain": plain}


def picture_row(name, pos, w=3.4, h=0.42):
    """The options' picture row: a pill that steps the render scale on, its choice written on it."""
    touch = {"type": "clMenuTouchComponent", "touchEventsEnabled": True, "touchUpNotification": "NTF_BTN_RENDER_SCALE"}
    return obj(name, pos, comps=[{"type": "BoxCollider2D", "size": [w, h]}, touch,
                                 {"type": "clOptRenderScale", "txtValue": "@Caption:TextMesh"}],
               children=[rrect("Rim", (0, -0.05, 0.02), w + 0.04, h + 0.04, (h + 0.04) / 2, "#2F7EA8", 1),
                         rrect("Face", (0, 0, 0.01), w, h, h / 2, "#3FA7D6", 2),
                         label("Caption", (0, 0, 0), "", 0.24, comps=[fit_text(w - 0.7)])])  # clOptRenderScale fills it in


def shadowed(name, pos, txt, size, color, shade="#2B2D42", comps=None):
    """A text with a darker copy just behind and below it."""
    return obj(name, pos, comps=[text(txt, size, color, 7)] + (comps or []),
               children=[obj("Shade", (0.05, -0.06, 0.01), comps=[text(txt, size, shade, 6),
                                                                 {"type": "clTextShadow", "pSource": "@..:TextMesh",
                                                                  "pColor": shade}])])


def sub_main():
    sound_icon = "@TopRight/Sound/Icon:SpriteRenderer"
    # The stage's banner travels with the title, so that the two springs never slide one over
    # the other; the subtitle has a pill of its own, readable over the course's white START banner.
    top = pivot("Top", (0, 2.75, 0), (0, 7.5, 0), [
        shadowed("Title", (0, 0, 0), "QUORVANE", 0.95, "#FFFFFF"),
        panel("SubtitlePanel", (0, -0.63, 0.05), 1.9, 0.36, "#2B2D42A0"),
        label("Subtitle", (0, -0.63, 0), "river race", 0.3, "#FFFFFF"),
        # The racer waits on the course just under the stage's banner and above play (at about
        # 0.8 units over the screen's middle, whatever its shape): the two keep clear of it.
        panel("LevelPanel", (0, -1.2, 0.05), 2.4, 0.62, "#2B2D42D0"),
        label("Level", (0, -1.2, 0), "Level 1", 0.44, "#FFC93C", comps=[fit_text(2.2)]),
    ])
    top_right = pivot("TopRight", (0, 4.15, 0), (0, 6.6, 0), [
        button("Sound", (1.1, 0, 0), 0.46, "#3FA7D6", "Icon_SoundOn", "NTF_BTN_SOUND"),
        button("Settings", (2.2, 0, 0), 0.46, "#8E7DBE", "Icon_Settings", "NTF_BTN_SETTINGS"),
        # The shop, in the other corner, with the tokens gathered towards the next unlock.
        button("Shop", (-2.2, 0, 0), 0.46, "#FF006E", "Icon_Shop", "NTF_BTN_SHOP"),
        panel("TokenPanel", (-2.2, -0.78, 0.05), 1.0, 0.42, "#2B2D42C0"),
        label("Tokens", (-2.2, -0.78, 0), "", 0.26, "#FFC93C"),
    ])
    main = pivot("Main", (0, -0.6, 0), (0, -8, 0), [
        button("Play", (0, 0.0, 0), 1.05, "#FF8C42", "Icon_Play", "NTF_BTN_PLAY", enter=True),
        panel("TapPanel", (0, -1.45, 0.05), 4.1, 0.62, "#2B2D42B0"),  # room for "TOUCHE POUR JOUER"
        label("TapToPlay", (0, -1.45, 0), "TAP TO PLAY", 0.36, "#FFFFFF",
              comps=[{"type": "clMenuScaler", "initialState": 0, "style": 1, "scaledOutScale": [0.92, 0.92, 1],
                      "scaledInScale": [1.04, 1.04, 1], "interpolationTime": 0.7}]),
        button("Like", (-1.55, -2.95, 0), 0.5, "#E84A5F", "Icon_Like", "NTF_BTN_LIKE"),
        button("Rate", (0, -2.95, 0), 0.5, "#FFC93C", "Icon_Rate", "NTF_BTN_RATE_APP"),
        button("Leaderboard", (1.55, -2.95, 0), 0.5, "#7AC74F", "Icon_Leaderboard", "NTF_BTN_GAME_CENTER"),
    ])
    return obj("SubMain", comps=[{
        "type": "clSubMain", "pMenuName": "Main",
        "pMainPivot": "@Main:clMenuPositionComponent", "pTopPivot": "@Top:clMenuPositionComponent",
        "pTopRightPivot": "@TopRight:clMenuPositionComponent", "srSoundIcon": sound_icon,
        "sprSoundOn": art("Icon_SoundOn"), "sprSoundOff": art("Icon_SoundOff"),
        "txtLevel": "@Top/Level:TextMesh", "txtTapToPlay": "@Main/TapToPlay:TextMesh",
        "txtTokens": "@TopRight/Tokens:TextMesh"}],
        children=[top, top_right, main])


def ghost_glyph(d):
    """A little white ghost (head, body, two eyes) for a round button d across."""
    return obj("Glyph", (0, 0, 0), children=[
        obj("Head", (0, 0.08 * d, 0), (0.42 * d, 0.42 * d, 1), [sprite({"shape": "circle", "size": 128}, "#FFFFFF", 3)]),
        obj("Body", (0, -0.06 * d, 0), (0.42 * d, 0.3 * d, 1), [sprite({"shape": "square", "size": 128}, "#FFFFFF", 3)]),
        obj("EyeL", (-0.07 * d, 0.1 * d, 0), (0.07 * d, 0.09 * d, 1), [sprite({"shape": "circle", "size": 128}, INK, 4)]),
        obj("EyeR", (0.07 * d, 0.1 * d, 0), (0.07 * d, 0.09 * d, 1), [sprite({"shape": "circle", "size": 128}, INK, 4)]),
    ])


def ghost_button(name, pos, radius, up, caption, comps=None, caption_size=0.24, caption_width=None):
    """A round button with the ghost on its face and its caption under it."""
    d = radius * 2
    touch = {"type": "clMenuTouchComponent", "touchEventsEnabled": True, "touchUpNotification": up}
    return obj(name, pos, comps=[{"type": "CircleCollider2D", "radius": radius}, touch] + (comps or []),
               children=[
                   obj("Rim", (0, -0.07 * d, 0.02), (d * 1.04, d * 1.04, 1),
                       [sprite({"shape": "circle", "size": 128}, "#00000040", 1)]),
                   obj("Face", (0, 0, 0.01), (d, d, 1), [sprite({"shape": "circle", "size": 128}, "#5E60CE", 2)]),
                   ghost_glyph(d),
                   label("Caption", (0, -radius - 0.3, 0), caption, caption_size, "#6C6F8A",
                         comps=[fit_text(caption_width)] if caption_width else None),
               ])


def ghost_switch(name, pos, radius, caption_width):
    """The options' ghost switch (clOptGhosts)."""
    return ghost_button(name, pos, radius, "NTF_BTN_GHOSTS", "ghosts: on",
                        [{"type": "clOptGhosts", "txtValue": "@Caption:TextMesh", "srFace": "@Face:SpriteRenderer"}],
                        caption_size=0.28, caption_width=caption_width)


def ghost_results(line_y, button_pos):
    """A results screen's ghost line and its "challenge a friend" button (clGhostResults, on the
    screen's root: ghost_results_component)."""
    return [label("Ghost", (0, line_y, 0), "", 0.26, "#5E60CE"),
            ghost_button("Challenge", button_pos, 0.36, "NTF_BTN_CHALLENGE", "challenge\na friend",
                         caption_size=0.2)]


def ghost_results_component():
    return {"type": "clGhostResults", "txtGhost": "@Main/Ghost:TextMesh", "pChallenge": "@Main/Challenge",
            "txtChallenge": "@Main/Challenge/Caption:TextMesh"}


def language_row(pos):
    """The options' language: a pill that reads "language: English" in the language played in; a
    press moves to the next."""
    w, h = 3.4, 0.5
    return obj("Language", pos, comps=[
        {"type": "BoxCollider2D", "size": [w, h]},
        {"type": "clMenuTouchComponent", "touchEventsEnabled": True, "touchUpNotification": "NTF_BTN_LANGUAGE"},
        {"type": "clLanguageRow", "txtName": "@Name:TextMesh"}], children=[
        panel("Pill", (0, 0, 0.02), w, h, "#8E7DBE", 1),
        label("Name", (0, 0, 0), "", 0.26, "#FFFFFF", comps=[fit_text(w - 0.7)]),  # clLanguageRow fills it in
    ])


def sub_options():
    # Two rows of two round buttons, each caption kept within its own column (every language's
    # words differ), then the language and picture pills and, at the foot, the copyright line.
    col = 2.2
    main = pivot("Main", (0, 0.2, 0), (8, 0.2, 0), [
        card("Panel", (0, -0.2, 0.1), 5.0, 7.0),
        card("Header", (0, 2.75, 0.05), 5.0, 1.1, "#8E7DBE", 1, round_bottom=False),
        obj("HeaderIcon", (0, 2.75, 0), (0.8, 0.8, 1), [sprite(art("Icon_Settings"), "#FFFFFF", 3)]),
        button("Back", (-1.95, 2.75, 0), 0.42, "#2B2D42", "Icon_Back", "NTF_BACK_BTN_PRESSED", back=True),
        button("Sound", (-1.2, 1.0, 0), 0.62, "#3FA7D6", "Icon_SoundOn", "NTF_BTN_SOUND"),
        button("Privacy", (1.2, 1.0, 0), 0.62, "#7AC74F", "Icon_Privacy", "NTF_BTN_PRIVACY"),
        button("ResetTutorial", (-1.2, -0.85, 0), 0.62, "#FF8C42", "Icon_ResetTutorial", "NTF_RESET_TUTORIAL_BTN"),
        # What each round button does, under it.
        label("SoundCaption", (-1.2, 0.05, 0), "sound", 0.28, "#6C6F8A", comps=[fit_text(col)]),
        label("PrivacyCaption", (1.2, 0.05, 0), "privacy", 0.28, "#6C6F8A", comps=[fit_text(col)]),
        label("TutorialCaption", (-1.2, -1.8, 0), "show tutorial", 0.28, "#6C6F8A", comps=[fit_text(col)]),
        ghost_switch("Ghosts", (1.2, -0.85, 0), 0.62, col),
        language_row((0, -2.45, 0)),
        picture_row("RenderScale", (0, -3.03, 0)),
        label("Copyright", (0, -3.5, 0), "", 0.2, INK, comps=[fit_text(4.6)]),
    ], fit=True)
    return obj("SubOptions", comps=[{
        "type": "clSubOptions", "pMenuName": "Options", "pMainPivot": "@Main:clMenuPositionComponent",
        "srSoundIcon": "@Main/Sound/Icon:SpriteRenderer", "sprSoundOn": art("Icon_SoundOn"),
        "sprSoundOff": art("Icon_SoundOff"), "txtCopyright": "@Main/Copyright:TextMesh"}], children=[main])


def results_rows(top):
    """The rows both results screens share under their header, from y = top down: place and race
    time, then (the caller's score rows), coins, the token jar; clRaceResults fills them."""
    def stat(name, x, icon, color):
        return [obj(name + "Icon", (x - 0.75, top, 0), (0.5, 0.5, 1), [sprite(art(icon), color, 3)]),
                label(name, (x + 0.15, top, 0), "", 0.48, INK)]
    jar_y = top - 3.1
    return [
        panel("StatsPanel", (0, top, 0.08), 4.5, 0.8, "#EEF1F8"),
        *stat("Place", -1.1, "Icon_Place", "#FFC93C"),
        *stat("Time", 1.1, "Icon_Time", "#3FA7D6"),
        label("CoinsLabel", (-1.0, top - 2.35, 0), "coins", 0.36, "#6C6F8A"),
        label("Coins", (1.0, top - 2.35, 0), "+0", 0.5, "#E0A000"),
        obj("JarIcon", (-1.85, jar_y, 0), (0.5, 0.5, 1), [sprite(art("Icon_Token"), "#FFC93C", 4)]),
        panel("JarBack", (0, jar_y, 0.06), 3.0, 0.34, "#2B2D4230", 1),
        obj("JarFill", (-1.48, jar_y, 0.05), (0, 0.26, 1), [
            {"type": "SpriteRenderer", "sprite": {"shape": "roundedRect", "size": 128, "pivot": [0, 0.5]},
             "color": "#FFC93C", "sortingOrder": 2},
            {"type": "clMenuGauge", "gaugeType": 0, "scaleFull": 2.96, "scaleEmpty": 0}]),
        label("Jar", (1.95, jar_y, 0), "0 / 24", 0.28, INK),
    ]


def results_component():
    return {"type": "clRaceResults", "txtPlace": "@Main/Place:TextMesh", "txtTime": "@Main/Time:TextMesh",
            "txtCoins": "@Main/Coins:TextMesh", "txtJar": "@Main/Jar:TextMesh",
            "gaugeJar": "@Main/JarFill:clMenuGauge", "newBest": "@Main/NewBest"}


def new_best_badge(y):
    return obj("NewBest", (2.05, y, -0.05), (0.5, 0.5, 1), children=[
        obj("Burst", (0, 0, 0), (1.6, 1.6, 1), [sprite(art("Badge_Burst"), "#FF006E", 8)]),
        label("Text", (0, 0.02, -0.01), "NEW", 0.42, "#FFFFFF", order=9)], active=False)


def sub_game_over():
    def row(name, y, table, value_name):
        return [label(name + "Label", (-1.0, y, 0), "", 0.36, "#6C6F8A", comps=[{"type": "clLocText", "table": table}]),
                label(value_name, (1.0, y, 0), "0", 0.5, INK)]
    buttons = ["@Main/Menu:clMenuTouchComponent", "@Main/TryAgain:clMenuTouchComponent",
               "@Main/Leaderboard:clMenuTouchComponent"]
    retry = button("TryAgain", (-1.1, -2.75, 0), 0.55, "#3FA7D6", "Icon_ResetTutorial", "NTF_TRY_AGAIN_BTN")
    retry["components"][1]["letterKey"] = "r"
    main = pivot("Main", (0, 0.2, 0), (0, -9, 0), [
        card("Panel", (0, 0.1, 0.1), 5.0, 8.0),
        label("Outcome", (0, 3.2, 0), "Try\nAgain!", 0.56, "#FF8C42"),
        *results_rows(1.9),
        *row("Score", 1.0, "cLST_SUB_GAME_OVER_DESC_SCORE", "Score"),
        *row("Best", 0.25, "cLST_SUB_GAME_OVER_DESC_BEST", "Best"),
        new_best_badge(0.25),
        retry,
        button("Menu", (0.9, -2.75, 0), 0.68, "#FF8C42", "Icon_Play", "NTF_GO_MENU_BTN", back=True, enter=True),
        button("Leaderboard", (1.95, 3.25, 0), 0.38, "#7AC74F", "Icon_Leaderboard", "NTF_GAME_CENTER"),
        label("RetryCaption", (-1.1, -3.6, 0), "retry (R)", 0.24, "#6C6F8A", comps=[key_hint("retry")]),
        label("ContinueCaption", (0.9, -3.6, 0), "continue", 0.24, "#6C6F8A"),
        *ghost_results(-1.75, (1.98, -2.62, 0)),
    ])
    return obj("SubGameOver", comps=[{
        "type": "clSubGameOver", "pMenuName": "GameOver", "pMainPivot": "@Main:clMenuPositionComponent",
        "buttonsToActivateArray": buttons, "txtOutcome": "@Main/Outcome:TextMesh",
        "txtBest": "@Main/Best:TextMesh", "txtScore": "@Main/Score:TextMesh"},
        results_component(), ghost_results_component()], children=[main])


def sub_victory():
    """The results after a victory: each tally field bangs up (its scaler grows it) while it counts."""
    bang = {"type": "clMenuScaler", "initialState": 1, "style": 0, "scaledOutScale": [1, 1, 1],
            "scaledInScale": [1.3, 1.3, 1], "interpolationTime": 0.12}

    def row(name, y, table):
        return [label(name + "Label", (-1.0, y, 0), "", 0.36, "#6C6F8A",
                      comps=[{"type": "clLocText", "table": table}, dict(bang)]),
                label(name, (1.0, y, 0), "0", 0.5, INK, comps=[dict(bang)])]
    retry = button("TryAgain", (-1.1, -2.75, 0), 0.55, "#3FA7D6", "Icon_ResetTutorial", "NTF_TRY_AGAIN_BTN")
    retry["components"][1]["letterKey"] = "r"
    main = pivot("Main", (0, 0.2, 0), (0, -9, 0), [
        card("Panel", (0, 0.1, 0.1), 5.0, 8.0),
        card("Ribbon", (0, 3.35, 0.05), 5.0, 1.5, "#7AC74F", 1, round_bottom=False),
        shadowed("Header", (0, 3.3, 0), "Level Completed!", 0.42, "#FFFFFF"),  # one line reads at a glance
        *results_rows(1.9),
        *row("Score", 1.0, "cLST_SUB_GAME_OVER_DESC_SCORE"),
        *row("Best", 0.25, "cLST_SUB_GAME_OVER_DESC_BEST"),
        new_best_badge(0.25),
        retry,
        button("Next", (0.9, -2.75, 0), 0.68, "#FF8C42", "Icon_Play", "NTF_NEXT_BTN", back=True, enter=True),
        label("RetryCaption", (-1.1, -3.6, 0), "retry (R)", 0.24, "#6C6F8A", comps=[key_hint("retry")]),
        label("ContinueCaption", (0.9, -3.6, 0), "next stage", 0.24, "#6C6F8A"),
        *ghost_results(-1.75, (1.98, -2.62, 0)),
    ])
    return obj("SubVictory", comps=[{
        "type": "clSubVictory", "pMenuName": "Victory", "pMainPivot": "@Main:clMenuPositionComponent",
        "pHeader": "@Main/Header:TextMesh",
        "pDataDesc": ["@Main/ScoreLabel:TextMesh", "@Main/BestLabel:TextMesh"],
        "pDataValues": ["@Main/Score:TextMesh", "@Main/Best:TextMesh"]},
        results_component(), ghost_results_component()], children=[main])


def sub_pause():
    """The pause card: resume (Escape, P), restart, main menu, sound."""
    resume = button("Resume", (0, 0.75, 0), 0.8, "#FF8C42", "Icon_Play", "NTF_BTN_RESUME", back=True, enter=True)
    resume["components"][1]["letterKey"] = "p"
    main = pivot("Main", (0, 0.2, 0), (0, 9, 0), [
        card("Panel", (0, 0, 0.1), 4.6, 5.6),
        card("Header", (0, 2.25, 0.05), 4.6, 1.1, "#3FA7D6", 1, round_bottom=False),
        shadowed("Title", (0, 2.25, 0), "PAUSED", 0.5, "#FFFFFF"),
        resume,
        label("ResumeCaption", (0, -0.25, 0), "resume (Esc)", 0.26, "#6C6F8A", comps=[key_hint("resume")]),
        button("Restart", (-1.4, -1.35, 0), 0.5, "#8E7DBE", "Icon_ResetTutorial", "NTF_BTN_RESTART"),
        button("Menu", (0, -1.35, 0), 0.5, "#2B2D42", "Icon_Back", "NTF_GO_MENU_BTN"),
        button("Sound", (1.4, -1.35, 0), 0.5, "#7AC74F", "Icon_SoundOn", "NTF_BTN_SOUND"),
        label("RestartCaption", (-1.4, -2.15, 0), "restart", 0.24, "#6C6F8A"),
        label("MenuCaption", (0, -2.15, 0), "main menu", 0.24, "#6C6F8A"),
        label("SoundCaption", (1.4, -2.15, 0), "sound", 0.24, "#6C6F8A"),
    ])
    return obj("SubPause", comps=[{
        "type": "clSubPause", "pMenuName": "Pause", "pMainPivot": "@Main:clMenuPositionComponent",
        "srSoundIcon": "@Main/Sound/Icon:SpriteRenderer", "sprSoundOn": art("Icon_SoundOn"),
        "sprSoundOff": art("Icon_SoundOff")}], children=[main])


def sub_tutorial():
    # The hand drags left and right over a ripple, as the player steers.
    keys = [[0, -1.2, 0, 0], [0.6, 1.2, 0, 0], [1.2, -1.2, 0, 0]]
    press = [[0, 1, 1, 1], [0.15, 0.9, 0.9, 1], [1.05, 0.9, 0.9, 1], [1.2, 1, 1, 1]]
    anim = {"type": "Animator", "speed": 1, "states": [{
        "name": "Base Layer.Drag", "loop": True, "length": 1.2,
        "tracks": [{"path": "Finger", "position": keys, "scale": press},
                   {"path": "Ripple", "position": keys}]}]}
    # Below the racer waiting on the course (it stands a little above the screen's middle on
    # every shape), so that the hand never covers it.
    gesture = obj("Gesture", (0, -0.05, 0), comps=[anim], children=[
        obj("Ripple", (0, 0, 0.02), (0.9, 0.9, 1), [sprite(art("Tutorial_Ripple"), "#FFFFFFB0", 2)]),
        obj("Finger", (0, 0, 0), children=[
            obj("Hand", (0.12, -0.62, 0), (1.5, 1.5, 1), [sprite(art("Tutorial_Hand"), "#FFFFFF", 4)])]),
    ])
    main = pivot("Main", (0, -0.4, 0), (0, -9, 0), [
        panel("Track", (0, -0.05, 0.1), 3.8, 0.34, "#FFFFFF60"),
        gesture,
        panel("SteerPanel", (0, 2.55, 0.05), 4.9, 1.2, "#2B2D42C8"),
        label("Steer", (0, 2.75, 0), "drag left and right to steer", 0.34, "#FFFFFF"),
        label("DesktopHint", (0, 2.3, 0), "or the arrow keys, A / D, a controller's stick", 0.24, "#FFC93C"),
        panel("TapPanel", (0, -1.8, 0.05), 4.1, 0.62, "#2B2D42B0"),
        label("Tap", (0, -1.8, 0), "", 0.36, "#FFFFFF", comps=[{"type": "clLocText", "table": "cLST_SUB_MAIN_TAP_TO_PLAY"}]),
        button("Go", (0, -3.2, 0), 0.75, "#FF8C42", "Icon_Play", "NTF_GO_GAME_BTN", enter=True),
    ])
    return obj("SubTutorial", comps=[{
        "type": "clSubTutorial", "pMenuName": "Tutorial", "pMainPivot": "@Main:clMenuPositionComponent",
        "tutorialAnimator": "@Main/Gesture:Animator", "desktopHint": "@Main/DesktopHint"}], children=[main])


def shadow():
    return obj("Shadow", (0, 0, 0), (40, 40, 1), comps=[
        sprite("shape:square", "#00000000", -1),
        {"type": "clMenuColorFader", "initialState": 0, "interpolationTime": 0.25, "fadeSprite": "@:SpriteRenderer",
         "fadedOutColor": "#1B1D3000", "fadedInColor": "#1B1D3099", "lerpRgb": False},
        {"type": "clFadeShadow", "fader": "@:clMenuColorFader"}])


def menu_manager():
    return {"name": "MenuManager", "layer": LAYER, "components": [{
        "type": "clMenuManager", "initializationMenuIndex": 0,
        # 6 and 7 (missions, map) are no sub-menus of this game ("-"); 8 is the debug console's
        # (its key fills it in too), 9 the score tally's (clMenuManager).
        "pSubMenus": ["SubMain", "SubOptions", "SubGameOver", "SubTutorial", "SubPause", "SubShop", "-", "-",
                      "SubDebugConsole", "SubVictory"],
        "pShadowTemplate": "Menus/Shadow", "pPopupManager": "@PopupManager:clPopupManager"}],
        "children": [{"template": "Menus/PopupManager", "name": "PopupManager"}]}


write = json_writer("Menus")


if __name__ == "__main__":
    write("SubMenus/SubMain.json", sub_main())
    write("SubMenus/SubOptions.json", sub_options())
    write("SubMenus/SubGameOver.json", sub_game_over())
    write("SubMenus/SubTutorial.json", sub_tutorial())
    write("SubMenus/SubVictory.json", sub_victory())
    write("SubMenus/SubPause.json", sub_pause())
    write("Shadow.json", shadow())
    write("MenuManager.json", menu_manager())
