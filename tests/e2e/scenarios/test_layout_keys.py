"""The bats answer the same physical keys on a Russian and on a German
layout, sent by key code: A and Z where the layout prints them, else where a
US keyboard has them, and apostrophe and slash at their US places, since
neither layout types them without Shift. A new layout or a group switched
during play takes effect at once."""

from harness.e2e_case import main
from harness.xlib import Keyboard
from scenarios.test_bat_keys import DOWN, UP, BatKeysCase
from harness.volleon_app import LEFT_BAT, RIGHT_BAT

# X key codes by the key's US label: (A, Z, apostrophe, slash) of each layout.
RUSSIAN = ("38", "52", "48", "61")
GERMAN = ("38", "29", "48", "61")   # Z where QWERTZ prints it, on the US Y


class LayoutKeysTest(BatKeysCase):

    def check_layout(self, keys, unused_key):
        a, z, apostrophe, slash = keys
        self.check_keys([a], LEFT_BAT, UP)
        self.check_keys([z], LEFT_BAT, DOWN)
        self.check_keys([apostrophe], RIGHT_BAT, UP)
        self.check_keys([slash], RIGHT_BAT, DOWN)
        # The key that carries Z on the other layout moves nothing here.
        before = self.tops()
        self.hold([unused_key], 0.5)
        self.assertEqual(self.tops(), before, f"key code {unused_key} moved a bat")

    def test_russian_then_german(self):
        self.server.run(["setxkbmap", "ru"])
        self.check_layout(RUSSIAN, GERMAN[1])
        self.server.run(["setxkbmap", "de"])
        self.check_layout(GERMAN, RUSSIAN[1])

    def test_german_then_group_switch_to_russian(self):
        self.server.run(["setxkbmap", "-layout", "de,ru"])
        self.check_layout(GERMAN, RUSSIAN[1])
        self.keyboard = Keyboard(self.server)
        self.addCleanup(self.keyboard.close)
        self.keyboard.lock_group(1)
        self.check_layout(RUSSIAN, GERMAN[1])


if __name__ == "__main__":
    main()
