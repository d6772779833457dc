// Lexilla's CreateLexer for a program that links Lexilla statically and
// needs only its C++ lexer: Lexilla.cxx's own catalogue names every lexer,
// which would pull all of them in.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "ILexer.h"
#include "Lexilla.h"
#include "LexerModule.h"
#include "CatalogueModules.h"

extern Lexilla::LexerModule lmCPP;

// The lexer named `name` ("cpp"), or null for any other name.
extern "C" Scintilla::ILexer5 *LEXILLA_CALL CreateLexer(const char *name)
{
    static Lexilla::CatalogueModules catalogue = [] {
        Lexilla::CatalogueModules modules;
        modules.AddLexerModule(&lmCPP);
        return modules;
    }();
    for (unsigned int i = 0; i < catalogue.Count(); ++i) {
        if (std::strcmp(catalogue.Name(i), name) == 0)
            return catalogue.Create(i);
    }
    return nullptr;
}
