/*
 * Stores the style text and attached files of an HTML template and tells whether a given file is
 * that template. The block order is template path, style text, attached files, the two lists each
 * as one text.
 */
#include "survey/document/tdvinfomodelecss.h"

#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "platform/winpath.h"

namespace {

void LitLignes(TStream& block, TStringList& lignes)
{
    QString texte;
    StreamReadUnicodeStr(block, texte);
    lignes.SetText(texte);
}

} // namespace

void TDVInfoModeleCSS::Init()
{
    TObjectWithStream::Init();
    FAttachedFiles.Clear();
    FichierModeleHTML.clear();
    CSS.Clear();
}

void TDVInfoModeleCSS::Assign(const TDVInfoModeleCSS& Source)
{
    FAttachedFiles.Assign(Source.FAttachedFiles);
    FichierModeleHTML = Source.FichierModeleHTML;
    CSS.Assign(Source.CSS);
}

bool TDVInfoModeleCSS::IsPourModele(const QString& Fichier) const
{
    if (FichierModeleHTML.isEmpty())
        return false;
    const auto memeTexte = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // Either test is enough: with a/Page.htm kept, b/page.htm matches by name alone although the
    // folder differs.
    return memeTexte(ResoutCheminFichier(Fichier, FichierModeleHTML), FichierModeleHTML) ||
           memeTexte(ExtractFileName(Fichier), ExtractFileName(FichierModeleHTML));
}

void TDVInfoModeleCSS::LoadStream(TStream& block)
{
    // Each field is read only if bytes remain, so a shorter block leaves the later fields as they
    // were.
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FichierModeleHTML);
    if (!block.AtEnd())
        LitLignes(block, CSS);
    if (!block.AtEnd())
        LitLignes(block, FAttachedFiles);
}

void TDVInfoModeleCSS::SaveStream(TStream& block)
{
    StreamWriteUnicodeStr(block, FichierModeleHTML);
    StreamWriteUnicodeStr(block, CSS.Text());
    StreamWriteUnicodeStr(block, FAttachedFiles.Text());
}
