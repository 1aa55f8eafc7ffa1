# Orca's customizations for the screen reader test: each text Orca sends to speech is appended to
# the file that ORCA_SPEECH_RECORD names, a line each: the time, 1 where it interrupts what is being
# said (0 where it waits), and the text. The voice is Korean, the page's language.
import os
import time

import orca.speech as speech
from orca import settings
from orca.acss import ACSS

_record = os.environ["ORCA_SPEECH_RECORD"]
_speak = speech._speak


def _recorded(text, acss, interrupt):
    with open(_record, "a", encoding="utf-8") as record:
        record.write("%.3f\t%d\t%s\n" % (time.time(), 1 if interrupt else 0, " ".join(text.split())))
    _speak(text, acss, interrupt)


speech._speak = _recorded
settings.voices[settings.DEFAULT_VOICE] = ACSS(
    {"family": {"name": "ko", "lang": "ko", "dialect": "", "variant": None}}
)
