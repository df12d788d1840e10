#pragma once

// What a finished countdown was: a plain timer or a focus-session stage.
enum class TimerKind { Custom, Focus, ShortBreak };
