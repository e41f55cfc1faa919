#pragma once
// Texts of an element in the document's languages. Stored texts are those
// of the reference language; when the document translates and another
// language is active, reading gives that language's translation and writing
// changes only the translation.
#include <QString>

class IDocumentDV;
class TObjLangue;

// The translation of the active language (even when empty) when the
// document translates, the text has translations and the active language is
// not the reference one; else `texte`.
QString GetTexteTraduit(const IDocumentDV* doc, const TObjLangue& traductions, const QString& texte);
// Gives the active language's translation the text, when the document
// translates and the text has a translation for that language.
void SetTraductionActive(const IDocumentDV* doc, TObjLangue& traductions, const QString& texte);
// The translation first; then `res` (the reference text) takes `texte` when
// the document does not translate or the reference language is active.
// Without a document `res` stays as it is.
void SetTexteTraduit(const IDocumentDV* doc, TObjLangue& traductions, const QString& texte, QString& res);
inline void SetTexteTraduitW(const IDocumentDV* doc, TObjLangue& traductions, const QString& texte,
                             QString& res)
{
    SetTexteTraduit(doc, traductions, texte, res);
}
