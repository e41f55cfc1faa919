/*
 * Keeps the print settings of a computed question through streams and copies, and turns them into
 * a drawing. The drawing is set up from a list of strings read by position, so the order in which
 * they are appended is a contract with TOMR_GQTexte. A drawing is built on the first request and
 * handed back on later ones; a request made while the question is not printable drops it instead.
 */
#include "paper/drawings/tpropappliomrcalcul.h"

#include "base/streamio.h"
#include "paper/drawings/jeuxquestionsdessin.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/layout/tcustompage.h"
#include "platform/tmemorystream.h"
#include "survey/model/tobjetdv.h"

// The base level is read first, then this class's own level, copied into n. A field is read only
// while a byte is left, so a shorter level leaves the remaining fields at the values the object
// already had.
void TPropAppliOMRCalcul::LoadStream(TStream& block)
{
    TPropAppliOMRBase::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    // A stored byte above sInconnu is brought down to sInconnu before the cast.
    if (n.Remaining() >= 1)
        Style = TOMR_StyleQuanti(qMin<quint8>(StreamReadByte(n), quint8(TOMR_StyleQuanti::sInconnu)));
    if (n.Remaining() >= 1)
        Visible = StreamReadBool(n);
    if (n.Remaining() >= 1)
        Imprimable = StreamReadBool(n);
    if (n.Remaining() >= 1)
        DessinerTraits = StreamReadBool(n);
    if (n.Remaining() >= 1)
        PositionLibelle = PositionLibelleLue(StreamReadByte(n));
    // Called once the known fields are read, as RestitueFluxTampon is once they are written, under
    // the same name. A new field goes before both calls, at the same rank.
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRCalcul"));
}

void TPropAppliOMRCalcul::SaveStream(TStream& block)
{
    TPropAppliOMRBase::SaveStream(block);
    TMemoryStream n;
    StreamWriteByte(n, quint8(Style));
    StreamWriteBool(n, Visible);
    StreamWriteBool(n, Imprimable);
    StreamWriteBool(n, DessinerTraits);
    StreamWriteByte(n, quint8(PositionLibelle));
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRCalcul"));
    FermeNiveau(block, n);
}

void TPropAppliOMRCalcul::Assign(const TPropAppli& Source)
{
    TPropAppliOMRBase::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRCalcul*>(&Source);
    if (s == nullptr || s == this)
        return;
    Style = s->Style;
    DessinerTraits = s->DessinerTraits;
    Imprimable = s->Imprimable;
    Visible = s->Visible;
}

QStringList TPropAppliOMRCalcul::ConstruitChaineInitDessin(qint32 LgMax)
{
    QStringList l;
    TObjetDV* e = ObjetDV();
    if (e == nullptr)
        return l;
    // Ten figures, no letters, in a rectangle, never a default: the value is
    // computed, the box only shows where it goes.
    l << e->Libelle() << QStringLiteral("10") << QStringLiteral("0") << QStringLiteral("2") << QString();
    AjoutePolice(l);
    l << QString::number(LgMax) << QStringLiteral("0");
    AjoutePoliceJeu(l, &PoliceRubriques());
    l << DrapeauJeu(LegendInRectAUR) << QString::number(qint32(PositionLibelle)) << QString();
    return l;
}

TOMR_GCustom* TPropAppliOMRCalcul::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    if (!Imprimable) {
        if (TOMR_GCustom* d = ObjetDessin()) {
            // The page owns its drawings: freeing this one while it still
            // stands in the page's list left the page a freed drawing.
            SetObjetDessin(nullptr);
            if (TCustomPage* p = d->Parent())
                p->DeleteCetEnfant(d);
            delete d;
        }
        return nullptr;
    }
    // A drawing already built is returned as it is, whatever LgMax is passed this time.
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    return ConstruitDessinQuestion<TOMR_GQTexte>(*this, Page, ConstruitChaineInitDessin(LgMax));
}
