#pragma once
// The style set of a question: the fonts of its title and answers, the line
// breaks after the title and two style-sheet files whose first rule styles
// the title and the answers. It lives in a file of its own that elements
// name as their style file.
#include "base/tobjcss.h"
#include "base/tparsercss.h"
#include "platform/tfont.h"

#include <QString>

class TStream;

class TStyleQuest
{
public:
    TStyleQuest();
    TStyleQuest(const TStyleQuest&) = delete;
    TStyleQuest& operator=(const TStyleQuest&) = delete;

    // Arial 12 bold title, Arial 12 answers, no style sheets; the line count
    // and the file name stay.
    void Clear();
    // Fonts, line count and style-sheet names; not the file name.
    void Assign(const TStyleQuest& source);

    // File: int32 version (100), int32 block size, the block. A missing file
    // leaves the set cleared, a short one the defaults of what it lacks.
    void LoadFromFile(const QString& fileName);
    // Replaces the file atomically; raises when it cannot be written.
    void SaveToFile(const QString& fileName);
    // The block: both fonts in their text form, the line count and the two
    // style-sheet names.
    void LoadFromStream(TStream& flx);
    void SaveToStream(TStream& flx) const;

    const QString& CSSQuestion() const { return FCSSQuestion; }
    // A new name forgets the rule read from the old sheet.
    void SetCSSQuestion(const QString& value);
    const QString& CSSReponse() const { return FCSSReponse; }
    void SetCSSReponse(const QString& value);
    // The first rule of the sheet, read anew at every call; empty when the
    // sheet is missing or holds no rule.
    TObjCSS& ObjCSSQuestion();
    TObjCSS& ObjCSSReponse();

    qint32 NbDeLigneApresTitre() const { return FNbDeLigneApresTitre; }
    void SetNbDeLigneApresTitre(qint32 value) { FNbDeLigneApresTitre = value; }
    const QString& Fichier() const { return FFichier; }
    void SetFichier(const QString& value) { FFichier = value; }
    TFont& FontQuest() { return FFontQuest; }
    const TFont& FontQuest() const { return FFontQuest; }
    TFont& FontRep() { return FFontRep; }
    const TFont& FontRep() const { return FFontRep; }

    qint32 Version = 100;

private:
    TObjCSS& LitRegle(const QString& feuille, TObjCSS& regle);

    TParserCSS FCSSParser;
    TObjCSS FObjCSSQuestion;
    TObjCSS FObjCSSReponse;
    QString FCSSQuestion;
    QString FCSSReponse;
    qint32 FNbDeLigneApresTitre = 0;
    QString FFichier;
    TFont FFontRep;
    TFont FFontQuest;
};
