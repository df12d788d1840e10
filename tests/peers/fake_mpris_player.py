#!/usr/bin/python3
"""Fake MPRIS 2 player on the session bus, driven by the test through stdin.

usage: fake_mpris_player.py ID [DESKTOP_ENTRY]
Owns org.mpris.MediaPlayer2.ID, prints "ready", then reads one JSON object per line:
  {"status": "Playing"}                       only PlaybackStatus changes
  {"metadata": {"xesam:title": "T", ...}}     only Metadata changes (the whole map)
  both keys                                   one signal carrying both
  {"flood": {"rate": 40, "count": 800, "covers": ["file:///a.png", ...]}}
                                              that many track changes, playing, at
                                              that rate, the covers taken in turn;
                                              prints "flooded" at the end
A JSON list becomes a string array (an empty one too), numbers stay numbers.
Prints "call METHOD" for every transport command it receives. Quits on "quit" or end of input.
"""
import json
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

ROOT = 'org.mpris.MediaPlayer2'
PLAYER = 'org.mpris.MediaPlayer2.Player'
PROPS = 'org.freedesktop.DBus.Properties'


def wrap(value):
    if isinstance(value, bool):
        return dbus.Boolean(value)
    if isinstance(value, int):
        return dbus.Int32(value)
    if isinstance(value, float):
        return dbus.Double(value)
    if isinstance(value, list):
        if all(isinstance(v, str) for v in value):
            return dbus.Array(value, signature='s')
        return dbus.Array([wrap(v) for v in value], signature="v")
    return dbus.String(value)


class Player(dbus.service.Object):
    def __init__(self, bus, desktop_entry):
        super().__init__(bus, '/org/mpris/MediaPlayer2')
        self.props = {
            ROOT: {'Identity': 'Fake Player', 'DesktopEntry': desktop_entry, 'CanQuit': False,
                   'CanRaise': False, 'HasTrackList': False,
                   'SupportedUriSchemes': dbus.Array([], signature='s'),
                   'SupportedMimeTypes': dbus.Array([], signature='s')},
            PLAYER: {'PlaybackStatus': 'Stopped', 'Metadata': dbus.Dictionary({}, signature='sv'),
                     'CanControl': True, 'CanPlay': True, 'CanPause': True, 'CanGoNext': True,
                     'CanGoPrevious': True, 'CanSeek': False},
        }

    @dbus.service.method(PROPS, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        return self.props[interface][name]

    @dbus.service.method(PROPS, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return dbus.Dictionary(self.props.get(interface, {}), signature='sv')

    @dbus.service.signal(PROPS, signature='sa{sv}as')
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def change(self, changed):
        self.props[PLAYER].update(changed)
        self.PropertiesChanged(PLAYER, dbus.Dictionary(changed, signature='sv'), dbus.Array([], signature='s'))

    def record(self, method):
        print('call ' + method, flush=True)

    @dbus.service.method(PLAYER)
    def PlayPause(self):
        self.record('PlayPause')
        now = self.props[PLAYER]['PlaybackStatus']
        self.change({'PlaybackStatus': 'Paused' if now == 'Playing' else 'Playing'})

    @dbus.service.method(PLAYER)
    def Next(self):
        self.record('Next')

    @dbus.service.method(PLAYER)
    def Previous(self):
        self.record('Previous')


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    player = Player(bus, sys.argv[2] if len(sys.argv) > 2 else 'fake-player')
    name = dbus.service.BusName('org.mpris.MediaPlayer2.' + sys.argv[1], bus)
    loop = GLib.MainLoop()

    pending = b''

    def flood(rate, count, covers):
        sent = 0

        def next_change():
            nonlocal sent
            player.change({'PlaybackStatus': 'Playing', 'Metadata': dbus.Dictionary({
                'xesam:title': 'Track %d' % sent, 'xesam:artist': dbus.Array(['Flood'], signature='s'),
                'xesam:album': 'Album', 'mpris:artUrl': covers[sent % len(covers)]}, signature='sv')})
            sent += 1
            if sent < count:
                return True
            print('flooded', flush=True)
            return False

        GLib.timeout_add(max(1, round(1000 / rate)), next_change)

    def apply(command):
        if 'flood' in command:
            flood(**command['flood'])
            return
        changed = {}
        if 'status' in command:
            changed['PlaybackStatus'] = wrap(command['status'])
        if 'metadata' in command:
            changed['Metadata'] = dbus.Dictionary(
                {k: wrap(v) for k, v in command['metadata'].items()}, signature='sv')
        player.change(changed)

    # Raw reads: a buffered readline would keep later lines where the watch never sees them.
    def on_input(source, condition):
        nonlocal pending
        data = os.read(sys.stdin.fileno(), 65536)
        pending += data
        *lines, pending = pending.split(b'\n')
        for line in lines:
            if line.strip() == b'quit':
                loop.quit()
                return False
            if line.strip():
                apply(json.loads(line))
        if not data:
            loop.quit()
            return False
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_input)
    print('ready', flush=True)
    loop.run()
    del name


if __name__ == '__main__':
    main()
