"""The pointer over the main window's toolbars as a user moves it:
- a toolbar button lights up under the pointer and goes cold again once the pointer has left the
  main window for the desktop, where no event of the program follows it.

Each scenario takes the run of quillon_e2e.py and is listed in its `main()`."""

from audio_checks import check
from bar_steps import HORIZONTAL_SCALE_BUTTON, start_with_tone
from program_steps import client_area


def button_pixels(session, x, y):
    """The pixels of the Horizontal Scale button, from the client area's origin."""
    left, top = x + HORIZONTAL_SCALE_BUTTON[0] - 9, y + HORIZONTAL_SCALE_BUTTON[1] - 9
    return bytes(session.screen.read(left, top, 18, 18))


def lit_button_goes_cold_off_the_window(run):
    d = start_with_tone(run, "pointer.wav")
    s = d.s
    x, y, width, height = client_area(s, d.main)
    cold = button_pixels(s, x, y)
    s.xdotool("mousemove", "--sync", x + HORIZONTAL_SCALE_BUTTON[0], y + HORIZONTAL_SCALE_BUTTON[1])
    s.settle("the pointer on a button")
    s.wait_for(lambda: button_pixels(s, x, y) != cold, "the button to light up under the pointer", 10)
    s.shot("pointer_button_lit")
    # Out to the desktop, clear of every window of the program.
    frame = s.geometry(d.main)
    away = (frame[0] + frame[2] + 40, frame[1] + frame[3] + 40)
    check(away[0] < 1600 and away[1] < 1000, "no desktop beside the main window to move the pointer to")
    s.xdotool("mousemove", "--sync", away[0], away[1])
    s.settle("the pointer on the desktop")
    s.wait_for(lambda: button_pixels(s, x, y) == cold, "the button to go cold once the pointer left", 10)
    s.shot("pointer_button_cold")
    s.stop_program()
    run.results["lit button"] = "cold off the window"


SCENARIOS = [
    ("a lit toolbar button goes cold when the pointer leaves the window", lit_button_goes_cold_off_the_window),
]
