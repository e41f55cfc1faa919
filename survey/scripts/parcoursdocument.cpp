/*
 * Walks and copies the elements of a survey document. The two searches go forward from an element
 * and stop before the document's last entry, its closing question. The two copying routines either
 * make a new element from a source or push one element's attributes onto its whole class.
 */
#include "survey/scripts/parcoursdocument.h"

#include "base/tlobjlangue.h"
#include "platform/tclassregistry.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

namespace {

// The element's index in its document; -1 when it has none or is not there.
int IndexDansDocument(const TObjetDV& element, const IDocumentDV& document)
{
    // An element's stored index is believed only if the document holds that very element there;
    // otherwise the list is searched by address.
    if (document.GetObjetDV(element.AbsoluteIndex()) == &element)
        return element.AbsoluteIndex();
    for (int i = 0; i < document.Count(); ++i)
        if (document.GetObjetDV(i) == &element)
            return i;
    return -1;
}

// The translations of one element's texts copied into another's.
void CopieLangues(TObjetDV& copie, TObjetDV& source)
{
    // Either element may have no translations, in which case the copy keeps what it has.
    TLObjLangue* langues = copie.GetListeObjLangue();
    TLObjLangue* languesSource = source.GetListeObjLangue();
    if (langues && languesSource)
        langues->Assign(*languesSource);
}

} // namespace

void GetElementsSuivantsJusquA(const TObjetDV* Debut, const QString& ClasseArret, QList<TObjetDV*>& Liste)
{
    const IDocumentDV* document = Debut ? Debut->DocumentDV() : nullptr;
    if (!document)
        return;
    const int debut = IndexDansDocument(*Debut, *document);
    if (debut < 0)
        return;
    for (int i = debut + 1; i < document->Count() - 1; ++i) {
        TObjetDV* e = document->GetObjetDV(i);
        // Derived classes stop the walk too, and the element that stops it is not added.
        if (InheritsFrom(e, ClasseArret))
            break;
        Liste.append(e);
    }
}

TObjetDV* GetObjetSuivantUtilisePourHTML(const IDocumentDV* Document, const TObjetDV* Element)
{
    if (!Document || !Element)
        return nullptr;
    // The stored index is used as it stands here, without a search; a negative one starts the walk
    // at the first element.
    for (int i = qMax(Element->AbsoluteIndex() + 1, 0); i < Document->Count() - 1; ++i)
        if (TObjetDV* e = Document->GetObjetDV(i); IsObjetUtilisePourHTML(e))
            return e;
    return nullptr;
}

std::unique_ptr<TObjetDV> DupliqueObjetDV(TObjetDV& Source, IDocumentDV& Document, bool AvecLangues)
{
    std::unique_ptr<TObjetDV> copie;
    // A class that cannot be made may show as an exception or as a null pointer; the caller sees
    // null for both.
    try {
        copie = ClassesObjetsDV().Create(Source.ClassName(), dynamic_cast<TObject*>(&Document), QString());
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!copie)
        return nullptr;
    copie->Assign(Source, TTypeCopie::tcAll);
    if (AvecLangues) {
        CopieLangues(*copie, Source);
        // Runs after Assign, since the children reached through Fils have to exist in the copy.
        // With four children in the source, 0 to 2 are handled; the bound on the copy covers one
        // that ended up with fewer.
        for (int i = 0; i + 1 < Source.Count(); ++i)
            if (i < copie->Count())
                CopieLangues(*copie->Fils(i), *Source.Fils(i));
    }
    return copie;
}

void CopieSourceMemeClasse(const TObjetDV& Modele, IDocumentDV& Document)
{
    const QString classe = Modele.ClassName();
    for (int i = 0; i < Document.Count(); ++i) {
        TObjetDV* e = Document.GetObjetDV(i);
        // The model copying onto itself would gain nothing and, for classes
        // that rebuild their lists, lose them.
        if (e && e != &Modele && e->ClassName().compare(classe, Qt::CaseInsensitive) == 0)
            e->CopySource(Modele, TTypeCopie::tcAttribut);
    }
}
