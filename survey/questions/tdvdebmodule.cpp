/*
 * Marks the start of a module in a survey's flat element list and moves that module to and from a
 * document file of its own. SaveModuleToFile copies the run into a temporary document and writes
 * it; ReplaceModuleFromFile loads such a file and swaps its elements in. Both walk the list with
 * the same two helpers: one gives the step past an element, the other tells where a module stops.
 */
#include "survey/questions/tdvdebmodule.h"

#include "platform/exception.h"
#include "platform/winpath.h"
#include "survey/document/tdvnode.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/tdvfinmodule.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/textesquestions.h"
#include "survey/scripts/parcoursdocument.h"

QString TDVDebModule::GetTypeObjet() const
{
    return STypeDebModule;
}

void TDVDebModule::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FLibelleATraduire = false;
}

void TDVDebModule::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetModule(this);
}

void TDVDebModule::setFieldInfo()
{
    // The six characters of a line break as the classic texts spell it.
    QString texte = FTexte;
    texte.replace(QLatin1String("#13#10"), QLatin1String(" "));
    // Both values go in with a single arg() call, so a "%1" typed in the question text is not
    // taken for a placeholder.
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), texte);
}

// How many entries of the document's list an element takes: a closed
// question carries its answers.
static int EntreesModuleElement(const TObjetDV* element)
{
    // A closed question with 3 answers takes 4 entries: found at index 5, it is followed by the
    // element at index 9.
    return dynamic_cast<const TDVQuali*>(element) ? 1 + element->Count() : 1;
}

static bool BorneDeModule(const TObjetDV* element)
{
    return dynamic_cast<const TDVDebModule*>(element) || dynamic_cast<const TDVFinModule*>(element);
}

void TDVDebModule::SaveModuleToFile(const QString& aFilename)
{
    auto* document = dynamic_cast<TLDVNode*>(Owner());
    if (aFilename.isEmpty() || !document)
        return;
    TLDVNode module;
    int i = FAbsoluteIndex + 1;
    const int n = document->Count();
    if (i < n - 1) {
        if (auto copie = DupliqueObjetDV(*this, module, true))
            module.AddObjetDV(std::move(copie));
        while (i < n - 1) {
            TObjetDV* element = document->GetObjetDV(i);
            if (!element)
                break;
            if (auto copie = DupliqueObjetDV(*element, module, true))
                module.AddObjetDV(std::move(copie));
            i += EntreesModuleElement(element);
            if (BorneDeModule(element))
                break;
        }
    }
    // ReplaceModuleFromFile stops short of the file's last entry. Without this closing question, a
    // run that no module end closes would lose its last element on the way back.
    module.AddObjetDV(CreateObjetDV<TDVQuali>(&module));
    module.OptionDoc().SetTitreDocument(GetLibelle());
    module.SaveToFile(aFilename, false, false);
}

bool TDVDebModule::ReplaceModuleFromFile(const QString& aFilename)
{
    auto* document = dynamic_cast<TLDVNode*>(Owner());
    if (!document || aFilename.isEmpty() || !FileExists(aFilename))
        return false;
    TLDVNode fichier;
    try {
        if (!fichier.LoadFromFile(aFilename, false, true))
            return false;
    } catch (const Exception&) {
        return false;
    }
    const int debutFichier = fichier.GetNextObjetDV(TDVDebModule::StaticClassName(), nullptr);
    const int indexFin = document->GetNextObjetDV(TDVFinModule::StaticClassName(), this);
    if (debutFichier < 0 || indexFin < 0)
        return false;
    // Held as a pointer because the deletion and the insertions below shift the indexes.
    TObjetDV* fin = document->GetObjetDV(indexFin);

    const int moi = document->IndexOfDVObjet(this);
    for (int i = moi + 1; i < document->Count();) {
        TObjetDV* element = document->GetObjetDV(i);
        if (!element || BorneDeModule(element))
            break;
        // Only marked here: removing at once would shift the entries the loop has yet to visit.
        document->GetNode(i)->SetToDelete(true);
        i += EntreesModuleElement(element);
    }
    document->DeleteSelection();

    SetLibelle(fichier.GetObjetDV(debutFichier)->GetLibelle());
    for (int j = debutFichier + 1; j < fichier.Count() - 1;) {
        TObjetDV* element = fichier.GetObjetDV(j);
        if (!element || BorneDeModule(element))
            break;
        // The end's index is looked up for each copy, which keeps the file's order: with the end
        // at 5, the first copy lands at 5 and pushes the end down, so the next copy goes in behind
        // it.
        if (auto copie = DupliqueObjetDV(*element, *document, true))
            document->Insert(document->IndexOfDVObjet(fin), std::move(copie), 0);
        j += EntreesModuleElement(element);
    }
    return true;
}
