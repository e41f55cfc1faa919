// Texts of a question: constants, languages, the number prefix of titles.
#include "questionnaire/tvultarquestion.h"

#include "base/numberfunctions.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tconstantesvultar.h"

// Answers false while the question or its owner is loading, so readers see the stored texts with
// their references. The owner is tested for null before it is asked anything.
bool TVultarQuestion::UseConstantes() const
{
    if (FEnChargement || !FOwner || FOwner->EnChargement())
        return false;
    return FOwner->InterpreterConstantes();
}

// Returns the text unchanged without an owner, constants or permission to replace them. It does
// not look at the loading flags; UseConstantes does that for titles and answers.
QString TVultarQuestion::InterpreteConstantes(const QString& text) const
{
    if (!FOwner || !FOwner->InterpreterConstantes() || text.isEmpty() || !FOwner->Constantes())
        return text;
    return RemplaceConstantes(text, *FOwner->Constantes(), true);
}

// Returns either the stored list or a buffer that the next call overwrites, so copy the result if
// it must last. The stored title keeps its references, which saving needs.
const TStringList& TVultarQuestion::GetTitre()
{
    const TStringList& liste = LibCourt ? ftitc : FTitre;
    if (!UseConstantes())
        return liste;
    FTitreTampon.SetText(InterpreteConstantes(liste.Text()));
    return FTitreTampon;
}

const TStringList& TVultarQuestion::Getreponses()
{
    const TStringList& liste = LibCourt ? frepc : FReponses;
    if (!UseConstantes())
        return liste;
    FReponsesTampon.SetText(InterpreteConstantes(liste.Text()));
    return FReponsesTampon;
}

QString TVultarQuestion::GetInfSt() const
{
    return InterpreteConstantes(FInfSt);
}

QString TVultarQuestion::GetCorrection() const
{
    return InterpreteConstantes(FCorrection);
}

void TVultarQuestion::SetCorrection(const QString& Value)
{
    FCorrection = Value;
    // The size saturates instead of wrapping: 70000 characters give 65535, not 4464.
    CorTaille = quint16(qMin<qsizetype>(Value.size(), 65535));
}

void TVultarQuestion::AppliquePrefixeNumero()
{
    if (FTitre.Count() == 0)
        return;
    const QString ligne = FTitre.Strings(0);
    if (!ligne.startsWith(u'['))
        return;
    const qsizetype fin = ligne.indexOf(u']');
    if (fin < 0)
        return;
    // For "[12]Age" the bracket is at 3, so the number is the two characters from 1 and the title
    // becomes "Age". A bracketed text that is not an integer stays in the title.
    const QString nombre = ligne.mid(1, fin - 1);
    if (!EstEntier(nombre))
        return;
    NumeroUnique = TexteVersEntier(nombre);
    FTitre.Put(0, ligne.mid(fin + 1));
}

// ---- languages ----------------------------------------------------------------

QStringList TVultarQuestion::TrouverLesTextes() const
{
    // The order title, answers, table, theme is a contract: ChargerLesLangues produces one
    // translated line per text in the same order.
    QStringList textes;
    for (const TStringList* liste : {&FTitre, &FReponses, &FTableau, &FTheme})
        for (int i = 0; i < liste->Count(); ++i)
            if (!liste->Strings(i).isEmpty())
                textes << liste->Strings(i);
    return textes;
}

void TVultarQuestion::ChargerLesLangues(const TObjectList<TStringList>& TL)
{
    if (TL.Count() == 0)
        return;
    const TStringList& base = *TL.Items(0);
    const QStringList textes = TrouverLesTextes();
    for (int k = 1; k < TL.Count(); ++k) {
        const TStringList& langue = *TL.Items(k);
        auto liste = std::make_unique<TStringList>();
        for (const QString& t : textes) {
            const int pos = base.ToQStringList().indexOf(t);
            // A language file shorter than the base file gives a blank, as a
            // text missing from the base does.
            liste->Add(pos >= 0 && pos < langue.Count() ? langue.Strings(pos) : QStringLiteral(" "));
        }
        LesLangues.Add(std::move(liste));
    }
}

void TVultarQuestion::ArreterLesLangues()
{
    if (FLangueCourante != -1)
        LesLangues.Clear();
}

void TVultarQuestion::SetLangueCourante(qint32 Value)
{
    // A value outside the range, zero included, is ignored and the current language stays.
    if (Value > 0 && Value < LesLangues.Count())
        FLangueCourante = Value;
}
