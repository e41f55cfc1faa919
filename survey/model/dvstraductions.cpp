/*
 * Chooses between an element's reference text and its translation, for reading and for writing.
 * The functions rely on one lookup of the active language's entry, where -1 sends a read to the
 * reference text and makes a write leave the translations alone.
 */
#include "survey/model/dvstraductions.h"

#include "base/tobjlangue.h"
#include "survey/model/idocumentdv.h"

namespace {

bool MemeLangue(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The index of the active language's translation when it is the one to
// read or write; -1 otherwise.
int TraductionActive(const IDocumentDV* doc, const TObjLangue& traductions, bool autreLangue)
{
    if (!doc || !doc->Traduire() || traductions.Count() == 0)
        return -1;
    // Reads pass true, so the reference language is read from the element's own text. Writes pass
    // false: a translation entry held for the reference language is updated too, along with `res`
    // in SetTexteTraduit.
    if (autreLangue && MemeLangue(doc->LangueActive(), doc->LangueReference()))
        return -1;
    return traductions.IndexOfLangueExt(doc->LangueActive());
}

} // namespace

QString GetTexteTraduit(const IDocumentDV* doc, const TObjLangue& traductions, const QString& texte)
{
    const int i = TraductionActive(doc, traductions, true);
    return i >= 0 ? traductions.GetChaine(i) : texte;
}

void SetTraductionActive(const IDocumentDV* doc, TObjLangue& traductions, const QString& texte)
{
    const int i = TraductionActive(doc, traductions, false);
    if (i >= 0)
        traductions.SetChaine(i, texte);
}

void SetTexteTraduit(const IDocumentDV* doc, TObjLangue& traductions, const QString& texte, QString& res)
{
    SetTraductionActive(doc, traductions, texte);
    if (doc && (!doc->Traduire() || MemeLangue(doc->LangueActive(), doc->LangueReference())))
        res = texte;
}
