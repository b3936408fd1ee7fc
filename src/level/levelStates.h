// The states a level and its opening conversation go through.
#pragma once

constexpr int LEVELSTATE_PLAYING = 0;
constexpr int LEVELSTATE_COMPLETE = 1;

constexpr int CONVERSATION_RUNNING = 0;
constexpr int CONVERSATION_OVER = 1;
constexpr int CONVERSATION_TUTORIAL = 2;
