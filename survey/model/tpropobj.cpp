/*
 * Keeps the property sets of one survey element, finds or creates them by class, copies them and
 * stores them. Each stored item is a class name followed by the set's own record. On loading, the
 * name selects a registered class, or else a plain TPropAppli that keeps the raw record. Creation
 * goes through ClassesPropAppli, so a class has to be registered there before its sets can be
 * found by descent or made.
 */
#include "survey/model/tpropobj.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/model/classespropappli.h"

namespace {

// The class name under which a set is stored, at most 255 characters.
QString NomStocke(const TPropAppli& jeu)
{
    // A set of an unknown class reports the base class as its ClassName, so the name it was read
    // under has to be used, or its record would be stored as a base set.
    return (jeu.IsInconnu() ? jeu.ClassNameInconnu() : jeu.ClassName()).left(255);
}

} // namespace

int TPropObj::Add(std::unique_ptr<TPropAppli> Item)
{
    // The parent is set before the move, after which Item is null. Item must not be null on entry.
    Item->SetParent(this);
    return TTypedListWithStream::Add(std::move(Item));
}

TPropAppli* TPropObj::GetPropAppli(const QString& Name)
{
    // The short names are mapped to class names first, so "omr" searches for TPropAppliOMR; other
    // names are used as given.
    QString nom = Name;
    if (Name.compare(QLatin1String("OMR"), Qt::CaseInsensitive) == 0)
        nom = QStringLiteral("TPropAppliOMR");
    else if (Name.compare(QLatin1String("IA"), Qt::CaseInsensitive) == 0)
        nom = QStringLiteral("TPropAppliIA");
    // Every element asks for its set when it is made: the class and its
    // factory are found at once.
    const auto [classe, fabrique] = ClassesPropAppli().FindClassFactory(nom.left(255));
    if (classe.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TClassRegistry::InheritsFrom(Items(i)->ClassName(), classe))
            return Items(i);
    // A factory that yields nothing or throws ends in null with the list unchanged, so callers
    // must test the result. The list owns the returned set.
    try {
        std::unique_ptr<TPropAppli> jeu = fabrique ? fabrique(this) : nullptr;
        if (!jeu)
            return nullptr;
        TPropAppli* nouveau = jeu.get();
        Add(std::move(jeu));
        return nouveau;
    } catch (const std::exception&) {
        return nullptr;
    }
}

int TPropObj::IndexOfClassName(const QString& Value) const
{
    // Compares the exact class only, where IndexOfClassNameIs also accepts descendants. Sets of an
    // unknown class cannot be found here by the name they were read under.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ClassName().compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TPropObj::IndexOfClassNameIs(const QString& AClassName) const
{
    const QString classe = ClassesPropAppli().FindClass(AClassName.left(255));
    if (classe.isEmpty())
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (TClassRegistry::InheritsFrom(Items(i)->ClassName(), classe))
            return i;
    return -1;
}

int TPropObj::IndexOfIdentificateur(const QString& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Identificateur().compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TPropObj::AssignFrom(const TPropObj& Source)
{
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i) {
        const TPropAppli* modele = Source.Items(i);
        try {
            // A set of an unknown class is a base set: its copy is one too.
            std::unique_ptr<TPropAppli> jeu = ClassesPropAppli().Create(modele->ClassName(), this);
            if (!jeu)
                continue;
            // The copy is filled before it is added, so a failure in Assign discards it whole.
            // Sets left out shift the later ones, so an index in Source need not match one here.
            jeu->Assign(*modele);
            Add(std::move(jeu));
        } catch (const std::exception&) {
        }
    }
}

void TPropObj::GetFichierAttached(TStringList& TSL)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->GetFichierAttached(TSL);
}

void TPropObj::LoadItem(TStream& flx)
{
    QString nom;
    if (!flx.AtEnd())
        StreamReadShortStr(flx, nom);
    std::unique_ptr<TPropAppli> jeu = ClassesPropAppli().Create(nom, this);
    if (jeu) {
        // Exceptions are not caught here, unlike in AssignFrom: one thrown while reading leaves
        // the method before anything is added.
        jeu->LoadFromStream(flx);
    } else {
        jeu = std::make_unique<TPropAppli>(this);
        jeu->LitEnregistrementInconnu(flx, nom);
    }
    Add(std::move(jeu));
}

void TPropObj::SaveItem(int index, TStream& flx)
{
    TPropAppli* jeu = Items(index);
    StreamWriteShortStr(flx, NomStocke(*jeu));
    jeu->SaveToStream(flx);
}
