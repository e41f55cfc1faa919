/*
 * Helps content elements write their HTML into a generated page. GenereCorpsZone drives the
 * generation of a zone: it passes each element the page list and position, which PageContenu turns
 * back into a page, and the elements append their lines there. Inside a table of questions a
 * content row takes its width from the elements around it, found by walking the document by class.
 * HTML files brought into a page have their resources renamed in the parser first, then copied
 * next to the pages.
 */
#include "survey/elements/outilscontenus.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/logfile.h"
#include "base/t_tagparser.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"

#include <QFileInfo>

TDVPageHTML* PageContenu(TLDVPageHTML* PHtm, int IdxPHtm)
{
    return PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count() ? PHtm->GetItem(IdxPHtm) : nullptr;
}

namespace {

// Pas is 1 or -1 and sets the direction; with 0 the loop would not end unless the first element
// matched. A start outside the document gives -1 at once, so callers may pass i - 1 or i + 1
// unchecked.
int ChercheClasse(const IDocumentDV& Document, int Depuis, int Pas, const QString& Classe)
{
    for (int i = Depuis; i >= 0 && i < Document.Count(); i += Pas)
        if (InheritsFrom(Document.GetObjetDV(i), Classe))
            return i;
    return -1;
}

} // namespace

int ColSpanLigneTableau(const TObjetDV& Element)
{
    const IDocumentDV* document = Element.DocumentDV();
    const int i = Element.AbsoluteIndex();
    if (!document || i < 0 || i >= document->Count())
        return 2;
    const int s = ChercheClasse(*document, i - 1, -1, QStringLiteral("TDVDebTableau"));
    const int e = ChercheClasse(*document, i + 1, 1, QStringLiteral("TDVFinTableau"));
    // A missing table end gives e = -1, which also lands here since s is at least -1.
    if (s >= e)
        return 2;
    // With the table from 4 to 10, the element at 8 and a choice question at 6, q = 6 and its
    // Count() is the span. Had the nearest question before been at 2, outside the table, the
    // search would go on after the element.
    int q = ChercheClasse(*document, i - 1, -1, QStringLiteral("TDVQuali"));
    if (q <= s)
        q = ChercheClasse(*document, i + 1, 1, QStringLiteral("TDVQuali"));
    if (s < q && q < e)
        return document->GetObjetDV(q)->Count();
    return 2;
}

void AjouteLigneTableau(TStringList& TSL, const TObjetDV& Element, const TStringList& Contenu, bool WithLabel,
                        bool WithTR, const QString& Bgcolor)
{
    if (WithTR)
        TSL.Add(QStringLiteral("<TR>"));
    // Without WithLabel the content is added as it is, so it has to bring its own cells.
    if (WithLabel) {
        QString td = Format(QStringLiteral("<TD colspan=\"%d\""), {ColSpanLigneTableau(Element)});
        if (!Bgcolor.isEmpty())
            td += Format(QStringLiteral(" bgcolor=\"%s\""), {Bgcolor});
        TSL.Add(td + QLatin1Char('>'));
    }
    TSL.AddStrings(Contenu);
    if (WithLabel)
        TSL.Add(QStringLiteral("</TD>"));
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
}

bool ChargeFichierHTMLLocalise(T_TagParser& Parser, const QString& Fichier, const QString& Dossier)
{
    if (Fichier.isEmpty() || !Parser.LoadFromFile(ResolveExistingPath(Fichier), true))
        return false;
    TStringList ressources;
    LocaliseRessourcesHTML(Parser, Fichier, &ressources, ExtractFilePath(Fichier));
    if (Dossier.isEmpty())
        return true;
    // The parser already holds the rewritten names when this raises, so its content is not to be
    // used afterwards.
    if (QString raison; !CopieRessourcesDansDossier(ressources, Dossier, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));
    return true;
}

bool CopieRessourcesDansDossier(const TStringList& Ressources, const QString& Dossier, QString* Raison)
{
    bool tout = true;
    for (int i = 0; i < Ressources.Count(); ++i) {
        const QString& ressource = Ressources.Strings(i);
        // A resource that is not an existing file is passed over and does not count as a failure.
        if (!QFileInfo(ResolveExistingPath(ressource)).isFile())
            continue;
        QString raison;
        if (!CopieFichier(ressource, IncludeTrailingPathDelimiter(Dossier) + ExtractFileName(ressource), 1,
                          &raison)) {
            WriteLogLine(raison);
            // `tout` is still true only at the first failure, which keeps the first reason; the
            // loop goes on to copy the rest.
            if (tout && Raison != nullptr)
                *Raison = raison;
            tout = false;
        }
    }
    return tout;
}

int GenereCorpsZone(TObjetDV& Debut, IDocumentDV& Document, TDVPageHTML& Page, const QString& ClasseFin,
                    TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                    bool InTableau, int Index)
{
    int i = Index;
    const int dernier = Document.Count() - 1;
    while (i < dernier) {
        TObjetDV* element = Document.GetObjetDV(i);
        if (InheritsFrom(element, ClasseFin))
            break;
        if (element == &Debut)
            Debut.GetHTML(&Debut, Page.CorpsHTML, false);
        else if (element) {
            element->SetTLDVPageHTML(PHtm, IdxPHtm);
            // An element that opens a zone of its own returns the position of its end: from 5 to 9
            // it returns 9, and the increment resumes at 10.
            i = element->GetHTML2(&Debut, PHtm, IdxPHtm, TLQParTheme, LDV, InTableau, i);
        }
        ++i;
    }
    // Below `dernier` the loop can only have stopped on an element of ClasseFin.
    if (i < dernier)
        Document.GetObjetDV(i)->GetHTML(&Debut, Page.CorpsHTML, false);
    return i;
}
