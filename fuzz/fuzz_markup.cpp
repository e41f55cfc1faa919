// Tokenizes arbitrary text as HTML and reads it as a style sheet: any input
// must end in a clean result or a project exception (an unclosed SCRIPT,
// STYLE or SELECT element), never a crash or a hang.
#include "base/tagsearches.h"
#include "base/tparsercss.h"
#include "base/ttagparserhtml.h"
#include "platform/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TTagParserHTML html;
        html.Parse(text);
        html.Text();
        int debut = 0, fin = 0;
        ChercheBlocSuivant(html, debut, fin, 0, -1);
    } catch (const Exception&) {
    }
    TParserCSS css;
    css.Parse(text);
    css.StylesCSS();
    return 0;
}
