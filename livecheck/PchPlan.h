#pragma once

#include "LiveCheckPlan.h"

#include <string>
#include <vector>

namespace lanque {

// The precompiled <bits/stdc++.h> the checks use, as plain data. It lives
// in the user's cache folder, in a folder named by a key made of the
// compiler's `--version` text and the flags, so another compiler or other
// flags never meet an old one: FOLDER/bits/stdc++.h.gch, made from a small
// header beside it that includes <bits/stdc++.h>. g++ writes it under a
// name of its own (the process id in it), renamed into place only once
// complete, so a failed or interrupted build leaves no broken one.
struct PchPlan {
    std::string folder;       // given to the checks (ends without a separator)
    std::string gchPath;      // FOLDER/bits/stdc++.h.gch
    std::string partialPath;  // where g++ writes it first
    std::string headerPath;   // FOLDER/lanque-stdc++.h
    std::string headerText;
    CheckCommand build;       // g++ FLAGS -x c++-header HEADER -o PARTIAL
};

// cacheFolder: the user's cache folder for the editor, ending in the
// separator; versionText: what `g++ --version` printed; process: this
// editor's process id.
PchPlan makePchPlan(const std::string &cacheFolder, const std::string &versionText,
                    const std::vector<std::string> &flags, unsigned long process);

// `g++ --version`, whose text keys the precompiled header.
CheckCommand compilerVersionCommand();

} // namespace lanque
