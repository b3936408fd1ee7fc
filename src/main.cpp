#include "shell/bl.h"

int main() {
    return bl::runProgram();
}
