/*
 * Launches the arcade binary through the system shell and hands back its exit code and captured
 * output, with each part of the command except `env` quoted so that the shell passes it on
 * unchanged.
 */
#include "app/RunBinary.h"

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "support/Text.h"

namespace app_tests {

std::string ShellQuote(const std::string& text) {
    std::ostringstream quoted;
    quoted << '\'';
    for (char c : text) {
        // A single quote cannot stand inside single quotes, so the string is closed, an escaped
        // quote added and the string reopened: a'b becomes 'a'\''b'.
        if (c == '\'')
            quoted << "'\\''";
        else
            quoted << c;
    }
    quoted << '\'';
    return quoted.str();
}

BinaryResult RunArcadeBinary(const std::vector<std::string>& args,
                             const support::ScratchFolder& folder, const std::string& env,
                             const std::vector<std::string>& launcher) {
    std::string out = folder / "stdout.txt", err = folder / "stderr.txt";
    std::ostringstream command;
    // Left unquoted so that one string can hold several options and assignments for the env
    // command.
    if (!env.empty()) command << "env " << env << ' ';
    for (const std::string& part : launcher) command << ShellQuote(part) << ' ';
    command << ShellQuote(ARCADE_BINARY);
    for (const std::string& arg : args) command << ' ' << ShellQuote(arg);
    command << " >" << ShellQuote(out) << " 2>" << ShellQuote(err);
    int status = std::system(command.str().c_str());
    BinaryResult result;
    // Real exit codes run from 0 to 255, so -1 marks a run that did not exit normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = testing_support::ReadText(out);
    result.err = testing_support::ReadText(err);
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace app_tests
