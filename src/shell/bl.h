// The shell's helpers: program start and the main loop, the settings file and the log, the
// line-command parser every data file is read with, and a few drawing helpers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct bl {
    // --- program start and main loop ---
    // Runs the whole program: start-up, the loop until quit, then saving. Returns the exit code.
    static int runProgram();
    // Program start steps after the platform has started, the loop, and the shutdown saves or the
    // apology when an error escapes. Returns the exit code.
    static int runGame();
    // Program start steps that come before the loop: the archive password, the window title,
    // mid-handling and the images compiled into the program.
    static void programStart();
    static void gameInit();
    static void setGraphicsMode();
    static void run();
    // One pass of the main loop; the test harness drives the game with it.
    static void runFrame();
    // How many display refreshes the frame now drawn waits for: 1, or 3 while the screen only waits for
    // a player who has touched nothing for a second (the frame rate the screen is then shown at drops).
    static int refreshesThisFrame();
    static void doEvents();
    static void doMouse();
    static void calculateDeltaTime();
    static void doFadeIn();
    static void doCircle(float x, float y);

    // Thrown where the program must end at once (no graphics mode, no settings folder); the start
    // routine catches it and ends with its exit code, without the apology or any saving.
    struct ProgramExit {
        int code = 1;
    };

    // --- campaign flow ---
    // What follows a finished level of any kind (its own number; 0 from a bonus level's skip button):
    // sets gameState and the story values.
    static void moveOnFromLevel(int levelNumber);
    // Where a story screen leads once it has played, by the scene's number: the first level of its area
    // (the world map for a replay), the last scene after the ending, the credits after the last scene.
    // Sets the story and level values; the story is out of the campaign flow afterwards.
    static int moveOnFromStory();
    // Record a result in the current profile, keeping the best score and the best merit apart, and save it.
    static void saveUserLevelData(int level, int score, int merit);
    static void saveUserBonusLevelData(int bonus, int score, int merit);
    static void saveUserChallengeLevelData(int challenge, int score, int merit);
    // The create state that plays the level kind of `runState` again (a restart); -1 for other states.
    static int restartStateOf(int runState);
    // Whether that restart sets currentLevelNumber to the level's own number first.
    static bool restartTakesLevelNumber(int runState);
    // A create state whose screen the game does not have goes on to where that screen would have led,
    // with one log line. Run by the main loop after each dispatch.
    static void fallBackToExistingScreen();
    // The achievements' check after a level: 1 when something new was reached. None: nothing is.
    static void setAchievementCheck(std::function<int()> check);

    // --- settings and log ---
    static bool checkDataFolder();
    static void loadSettings();
    static void saveInitialSettings();
    static void saveSettings();
    static void writelog(const std::string& text);
    static void closeLog();
    // Back to a fresh run: no log open, nothing pending.
    static void resetState();

    // --- line commands ---
    static int findCommand(const std::string& command, const std::string& line);
    static std::string getArg(const std::string& line, int n);
    static std::string getSetting(const std::string& line);
    // Keys, IDs and handles compare ignoring the case of A to Z only, never by the locale's rules.
    static bool sameIgnoringCase(std::string_view a, std::string_view b);
    // The tables may quote their keys and file names; every quote character is dropped.
    static std::string withoutQuotes(std::string text);
    // `text` with every `placeholder` character replaced by `with`, as plain text: a text's own "%" never
    // reaches a formatting function.
    static std::string replaceAll(std::string text, char placeholder, const std::string& with);
    // A text file's lines, cut at line feeds, each without the carriage return before its feed.
    static std::vector<std::string> textLines(const std::string& text);
    // The integer at the start of a text, as the data files mean it: blanks skipped, 0 when none.
    static int toInt(const std::string& text);
    static float toFloat(const std::string& text);

    // --- drawing helpers ---
    static float getDist(float x1, float y1, float x2, float y2);
    static void resetTransform();
    static void drawProgressBar(float x, float y, float percent);
    static void drawWorkerAllocation(float x, float y, int used, int total);
    // How every count of the game is written: "2/10".
    static std::string countText(int count, int total);
    static void drawBorderedLine(float x, float y, float length, int thickness, int border);
};
