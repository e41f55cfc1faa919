/*
 * Gives the drawings the margins, pitches and settings of their page, asking the richer page
 * classes through casts and using fixed values for a bare or null page. The first column and first
 * row are worked out from those margins and pitches. The remaining helpers read one entry of a
 * string list as an integer, a text or a flag, with a default when the index is out of range.
 */
#include "paper/drawings/pagedessin.h"

#include "base/numberfunctions.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/exception.h"

#include <cmath>

namespace {

const TPageAvecPb* PagePb(const TCustomPage* Page)
{
    // A null Page casts to null, so callers need no test of their own.
    return dynamic_cast<const TPageAvecPb*>(Page);
}

} // namespace

qint32 MargeGauchePage(const TCustomPage* Page)
{
    if (const auto* p = PagePb(Page))
        return p->MargeGauche();
    return Page != nullptr ? Page->GaucheMini() : 1005;
}

qint32 MargeDroitePage(const TCustomPage* Page)
{
    if (const auto* p = PagePb(Page))
        return p->MargeDroite();
    return 968;
}

qint32 MargeBasPage(const TCustomPage* Page)
{
    if (const auto* p = PagePb(Page))
        return p->MargeBas();
    return 1700;
}

qint32 IncXPage(const TCustomPage* Page)
{
    // At least 1, since PremiereColonnePage adds this pitch in a loop that would not end with 0.
    return Page != nullptr ? qMax(1, Page->IncX()) : 508;
}

qint32 IncYPage(const TCustomPage* Page)
{
    return Page != nullptr && Page->IncY() > 0 ? Page->IncY() : 400;
}

qint32 PremiereColonnePage(const TCustomPage* Page)
{
    if (Page == nullptr)
        return 0;
    const qint32 marge = MargeGauchePage(Page);
    qint32 x = Page->GauchePDGToGaucheAUR(marge);
    const qint32 pas = IncXPage(Page);
    // The converted position can lie left of the margin: with margin 1005, x 800 and pitch 508,
    // the result is 1308.
    while (x < marge)
        x += pas;
    return x;
}

qint32 PremiereLignePage(const TCustomPage* Page)
{
    if (Page == nullptr)
        return 0;
    qint32 y = Page->HautPDGToHautAUR(Page->MargeHaut());
    while (y < Page->MargeHaut())
        y += IncYPage(Page);
    return y;
}

TModeImpression ModeImpressionPage(const TCustomPage* Page)
{
    const auto* p = PagePb(Page);
    return p != nullptr ? p->ModeImpression() : TModeImpression::tmiNormal;
}

bool AfficherInvisiblePage(const TCustomPage* Page)
{
    const auto* p = PagePb(Page);
    return p != nullptr && p->AfficherInvisible();
}

qint32 EspacementCaseTextePage(const TCustomPage* Page)
{
    const auto* p = dynamic_cast<const TPageAvecPbOMR*>(Page);
    return p != nullptr ? p->FEspacementEntreCaseEtTexte : 0;
}

double FacteurImagePage(const TCustomPage* Page)
{
    const auto* p = dynamic_cast<const TPageAvecPbOMR*>(Page);
    return p != nullptr ? p->FFacteurMultiplicateurImage : 1.0;
}

bool PreRemplissageAsNumPage(const TCustomPage* Page)
{
    const auto* p = PagePb(Page);
    return p == nullptr || p->PreRemplissageAsNum();
}

qint32 ArrondiPair(double v)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint32(std::nearbyint(v));
}

qint32 EntierOuDefaut(const QStringList& Chaines, qsizetype i, qint32 Defaut)
{
    if (i < 0 || i >= Chaines.size() || !EstEntier(Chaines.at(i)))
        return Defaut;
    bool ok = false;
    const qint32 v = Chaines.at(i).toInt(&ok);
    return ok ? v : Defaut;
}

QString ChaineOuDefaut(const QStringList& Chaines, qsizetype i, const QString& Defaut)
{
    return i >= 0 && i < Chaines.size() ? Chaines.at(i) : Defaut;
}

bool DrapeauOuDefaut(const QStringList& Chaines, qsizetype i, bool Defaut)
{
    // Defaut serves only for an index out of range; an empty entry reads as false.
    return i >= 0 && i < Chaines.size() ? Chaines.at(i) == QLatin1String("1") : Defaut;
}

qint32 EntierExige(const QStringList& Chaines, qsizetype i, qint32 Defaut)
{
    if (i < 0 || i >= Chaines.size())
        return Defaut;
    bool ok = false;
    // Spaces around the number are accepted, but an empty entry throws instead of giving Defaut.
    const qint32 v = Chaines.at(i).trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' n'est pas une valeur entière valide").arg(Chaines.at(i)));
    return v;
}
