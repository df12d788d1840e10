"""python3-dbusmock template: a freedesktop screen saver on the session bus.

usage: python3 -m dbusmock -t screen_saver_template.py [-p '{"active": true}']
GetActive answers "active" (false unless given) from the first call on, as a
real screen saver answers as soon as it owns its name; the test emits
ActiveChanged through the mock interface.
"""
BUS_NAME = 'org.freedesktop.ScreenSaver'
MAIN_OBJ = '/org/freedesktop/ScreenSaver'
MAIN_IFACE = 'org.freedesktop.ScreenSaver'
SYSTEM_BUS = False


def load(mock, parameters):
    active = bool((parameters or {}).get('active', False))
    mock.AddMethod(MAIN_IFACE, 'GetActive', '', 'b', 'ret = %s' % active)
