#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
"""What a screen reader sees of the running program, through the real AT-SPI
bus: atspi_check.py PROGRAM. Run under with_atspi.sh."""
import os
import subprocess
import sys
import time

import pyatspi

DEADLINE_SECONDS = 20
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def wait_for(find, what):
    """Polls `find` until it returns something, within the deadline."""
    end = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:
            found = None
        if found:
            check(True, what)
            return found
        time.sleep(0.1)
    check(False, what)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Tavimo":
            return app
    return None


def named(app, role, name):
    for node in walk(app):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def press(node):
    action = node.queryAction()
    action.doAction(0)


program = subprocess.Popen([sys.argv[1]])
try:
    app = wait_for(application, "the program is on the accessibility bus")
    if app:
        face = wait_for(lambda: named(app, "image", "Clock face"), "the clock face is an image named Clock face")
        seconds = wait_for(lambda: named(app, "label", "Time left"), "the seconds text is named Time left")
        start = wait_for(lambda: named(app, "push button", "Start"), "a Start button")
        check(named(app, "push button", "Reset") is not None, "a Reset button")
        # The bar's entries, each with its access key.
        for menu, key in (("File", "f"), ("Edit", "e"), ("Help", "h")):
            entry = named(app, "menu item", menu)
            check(entry is not None, "a menu " + menu)
            if entry:
                keys = entry.queryAction().getKeyBinding(0).lower()
                check(("alt+" + key) in keys or (key + ";") in keys or keys.startswith(key),
                      "%s opens with its access key (%s)" % (menu, keys))
        if face:
            check(face.queryValue().currentValue == 0, "the idle face has the value 0")
            check(face.description != "", "the face has a description")
        if seconds:
            check(seconds.description == "The timer is not running.", "idle: " + seconds.description)
        if start and face and seconds:
            press(start)
            wait_for(lambda: face.queryValue().currentValue > 0, "a count gives the face its value")
            check(face.queryValue().maximumValue == 60, "the face's range is the count's length")
            check(seconds.description.endswith("seconds left."), "counting: " + seconds.description)
            check(named(app, "push button", "Pause") is not None, "Start became Pause")

        preferences = wait_for(lambda: named(app, "menu item", "Preferences\u2026"), "a Preferences item")
        if preferences:
            press(preferences)
            for name in ("Ticker", "Warning", "Buzzer"):
                wait_for(lambda: named(app, "combo box", name), "a list named " + name)
            for name in ("Minute", "Seconds"):
                wait_for(lambda: named(app, "text", name), "a field named " + name)

        # The About window is also the start-up splash, which closes by itself:
        # open it again only once the splash is gone.
        wait_for(lambda: named(app, "link", os.environ["TAVIMO_CONTACT_EMAIL"]) is None,
                 "the start-up splash has closed")
        about = wait_for(lambda: named(app, "menu item", "About Tavimo..."), "an About item")
        if about:
            press(about)
            mail = wait_for(lambda: named(app, "link", os.environ["TAVIMO_CONTACT_EMAIL"]), "the e-mail link is a link")
            web = wait_for(lambda: named(app, "link", os.environ["TAVIMO_WEB_HOST"]), "the web link is a link")
            if mail:
                check(mail.description == "Click to send email.", "the e-mail link says what it does")
            check(named(app, "image", "Hourglass") is not None, "the picture is named")
finally:
    program.terminate()
    try:
        program.wait(5)
    except subprocess.TimeoutExpired:
        program.kill()

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
