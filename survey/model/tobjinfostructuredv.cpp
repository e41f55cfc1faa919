/*
 * Keeps plain pointers to the elements met by a walk and checks their class when they are read,
 * not when they are set. A getter thus answers null for a mark of the wrong class even though the
 * field still holds it, and Assign, which copies through the getters, drops such a mark from the
 * copy. Since the check looks into the element, a stored mark must be null or point to an element
 * that still exists.
 */
#include "survey/model/tobjinfostructuredv.h"

#include "survey/model/tobjetdv.h"

namespace {

// The stored element when it is of that class or a descendant. Most marks
// are empty: the refresh walk copies every mark of every element, so an
// empty one answers before any class name is made.
TObjetDV* SiDeClasse(TObjetDV* element, const char* classe)
{
    if (!element)
        return nullptr;
    // A class name that matches neither the element nor an ancestor gives null, the same answer as
    // an empty mark.
    return InheritsFrom(element, QString::fromLatin1(classe)) ? element : nullptr;
}

// The stored element when it is of exactly that class.
TObjetDV* SiExactement(TObjetDV* element, const char* classe)
{
    // Compares the element's own class name, ignoring case, so a descendant that reports another
    // name is refused.
    return element && element->ClassName().compare(QLatin1String(classe), Qt::CaseInsensitive) == 0 ? element
                                                                                                    : nullptr;
}

} // namespace

TObjetDV* TObjInfoStructureDV::ImportHTML() const
{
    return SiDeClasse(FImportHTML, "TDVImportHTML");
}
TObjetDV* TObjInfoStructureDV::Sommaire() const
{
    return SiDeClasse(FSommaire, "TDVSommaire");
}
TObjetDV* TObjInfoStructureDV::TabImage() const
{
    return SiDeClasse(FTabImage, "TDVDebTabImage");
}
TObjetDV* TObjInfoStructureDV::Section() const
{
    return SiDeClasse(FSection, "TDVDebSection");
}
TObjetDV* TObjInfoStructureDV::Chrono() const
{
    // Exact match, as for StatusBar and Rubrique: switching to SiDeClasse would let descendants
    // through.
    return SiExactement(FChrono, "TDVChrono");
}
TObjetDV* TObjInfoStructureDV::Tableau() const
{
    return SiDeClasse(FTableau, "TDVDebTableau");
}
TObjetDV* TObjInfoStructureDV::MasquagedeZone() const
{
    return SiDeClasse(FMasquagedeZone, "TDVMasqueZone");
}
TObjetDV* TObjInfoStructureDV::SousQuestionnaire() const
{
    return SiDeClasse(FSousQuestionnaire, "TDVSousQuestionnaireV2");
}
TObjetDV* TObjInfoStructureDV::Rotation() const
{
    return SiDeClasse(FRotation, "TDVDebRotation");
}
TObjetDV* TObjInfoStructureDV::Calque() const
{
    return SiDeClasse(FCalque, "TDVDebCalque");
}
TObjetDV* TObjInfoStructureDV::Module() const
{
    return SiDeClasse(FModule, "TDVDebModule");
}
TObjetDV* TObjInfoStructureDV::Theme() const
{
    return SiDeClasse(FTheme, "TDVTheme");
}
TObjetDV* TObjInfoStructureDV::StatusBar() const
{
    return SiExactement(FStatusBar, "TDVStatusBar");
}
TObjetDV* TObjInfoStructureDV::Rubrique() const
{
    return SiExactement(FRubrique, "TDVRubrique");
}

void TObjInfoStructureDV::Assign(const TObjInfoStructureDV& Srce)
{
    // More than a shortcut: copying onto itself through the getters would erase any mark they
    // refuse.
    if (&Srce == this)
        return;
    FImportHTML = Srce.ImportHTML();
    FSommaire = Srce.Sommaire();
    FTabImage = Srce.TabImage();
    // This getter has no class check, so the pointer is copied whatever it designates; the boolean
    // marks are likewise copied as they stand.
    FFinContainer = Srce.FinContainer();
    FSection = Srce.Section();
    FFinContainerVirtuel = Srce.FinContainerVirtuel();
    FIsGoogleAnalytics = Srce.IsGoogleAnalytics();
    FIsMetaDataExists = Srce.IsMetaDataExists();
    FIsTagsExists = Srce.IsTagsExists();
    FChrono = Srce.Chrono();
    FTableau = Srce.Tableau();
    FMasquagedeZone = Srce.MasquagedeZone();
    FSousQuestionnaire = Srce.SousQuestionnaire();
    FRotation = Srce.Rotation();
    FCalque = Srce.Calque();
    // The getter is always null, so this clears the target's mark whatever the source had stored.
    FSectionVirtuel = Srce.SectionVirtuel();
    FIsUploadFile = Srce.IsUploadFile();
    FModule = Srce.Module();
    FTheme = Srce.Theme();
    FStatusBar = Srce.StatusBar();
    FRubrique = Srce.Rubrique();
}
