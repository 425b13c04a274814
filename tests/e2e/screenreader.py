#!/usr/bin/python3
"""Listens to the program over AT-SPI as a screen reader such as Orca does, while a
command acts on it: screenreader.py APP_NAME -- COMMAND...

Prints one JSON line per event, in the order they came: "focus" when an object of the
program gains the focus, with what a screen reader then reads of it (its role, name
and description), and "description" when an object's description changes."""
import json
import subprocess
import sys

import pyatspi
from gi.repository import GLib

app_name = sys.argv[1]
command = sys.argv[sys.argv.index("--") + 1:]
heard = []


def from_program(accessible):
    try:
        return accessible.getApplication().name == app_name
    except Exception:  # an object gone before it could be asked
        return False


def listen(event):
    if not from_program(event.source):
        return
    source = event.source
    said = {"role": source.getRoleName(), "name": source.name, "description": source.description}
    if event.type.startswith("object:state-changed:focused"):
        if event.detail1 == 1:
            heard.append({"event": "focus", **said})
    else:
        heard.append({"event": "description", **said})


def act():
    subprocess.run(command, check=True)
    GLib.timeout_add(1500, lambda: pyatspi.Registry.stop() or False)
    return False


pyatspi.Registry.registerEventListener(
    listen, "object:state-changed:focused", "object:property-change:accessible-description")
# Give the program the time to learn that someone listens, before acting.
GLib.timeout_add(2000, act)
pyatspi.Registry.start()
for event in heard:
    print(json.dumps(event, ensure_ascii=False))
