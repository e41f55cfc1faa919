// Damaged records of the property objects: every cut and a few overwritten
// bytes must give a clean load or a project exception, never a crash or a
// huge allocation.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvoptionbarredefilement.h"
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tpropinformationquestion.h"
#include "survey/model/tvultarmultimedia.h"

#include <functional>

namespace {

// A kind of object under test: `enregistre` gives the bytes of a valid record, `lit` loads any
// bytes into a new object of the same type.
struct Cas
{
    const char* nom;
    std::function<QByteArray()> enregistre;
    std::function<void(TStream&)> lit;
};

template <class T> QByteArray Enregistre(T& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

// Creates a new object on every call, so a load broken off halfway leaves no state for the next
// one.
template <class T> std::function<void(TStream&)> Lecteur()
{
    return [](TStream& flux) { New<T>()->LoadFromStream(flux); };
}

// Loads the bytes; only project exceptions may come out.
void Charge(const Cas& cas, const QByteArray& octets)
{
    // A load that succeeds and one that throws Exception both pass. Anything else, such as
    // std::bad_alloc from an oversized count, is not caught here and makes the test fail.
    TMemoryStream flux(octets);
    try {
        cas.lit(flux);
    } catch (const Exception&) {
    }
}

} // namespace

TEST(EnregistrementsAbimes, CutsAndOverwrittenBytes)
{
    // Each object gets a value or a list item before it is saved, so that its record has more than
    // starting values to damage.
    const Cas cas[] = {
        {"regle",
         [] {
             auto r = New<TDVRegleCalculScore>();
             r->Titre = QStringLiteral("Titre");
             r->ListeReglePartielle().Add(New<TDVReglePartielle>());
             return Enregistre(*r);
         },
         Lecteur<TDVRegleCalculScore>()},
        {"compagnon",
         [] {
             auto l = New<TListActionCompagnon>();
             l->Add()->Discours = QStringLiteral("Bonjour");
             l->Compagnon = QStringLiteral("Merlin");
             return Enregistre(*l);
         },
         Lecteur<TListActionCompagnon>()},
        {"liens",
         [] {
             auto p = New<TPropInformationQuestion>();
             p->Liens().Add()->Lien = QStringLiteral("a.htm");
             return Enregistre(*p);
         },
         Lecteur<TPropInformationQuestion>()},
        {"flash",
         [] {
             auto l = New<TLObjPropFlash>();
             l->Add()->Details().Add()->Image = QStringLiteral("d.png");
             return Enregistre(*l);
         },
         Lecteur<TLObjPropFlash>()},
        {"controles",
         [] {
             TLstControlParType l;
             l.Add()->Message = QStringLiteral("[V1]");
             return Enregistre(l);
         },
         [](TStream& flux) { TLstControlParType().LoadFromStream(flux); }},
        {"multimedia",
         [] {
             auto m = New<TVultarMultimedia>();
             m->CheminSon = QStringLiteral("s.wav");
             return Enregistre(*m);
         },
         Lecteur<TVultarMultimedia>()},
        {"barre",
         [] {
             auto o = New<TDVOptionsBarreDefilement>();
             o->ParametresMin().HTMLProperties().SetLeft(3);
             return Enregistre(*o);
         },
         Lecteur<TDVOptionsBarreDefilement>()},
        {"analytics",
         [] {
             auto g = New<TDVParamGoogleAnalytics>();
             g->UACode = QStringLiteral("UA-1");
             return Enregistre(*g);
         },
         Lecteur<TDVParamGoogleAnalytics>()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QByteArray octets = c.enregistre();
        // Both ends are included: n = 0 is an empty stream and n = size the undamaged record. A
        // record of 10 bytes is thus loaded 11 times.
        for (qsizetype n = 0; n <= octets.size(); ++n)
            Charge(c, octets.left(n));
        for (qsizetype i = 0; i < octets.size(); ++i) {
            // In the top byte of a little-endian 32-bit count these give the two extremes. A count
            // of 1 becomes 0x7F000001 = 2130706433 with the first and 0xFF000001 = -16777215 with
            // the second, so both huge and negative counts are tried.
            for (char valeur : {'\x7F', '\xFF'}) {
                // Starts again from the valid record, so exactly one byte is overwritten at a
                // time. Writing to the copy detaches it and leaves `octets` unchanged.
                QByteArray abime = octets;
                abime[i] = valeur;
                Charge(c, abime);
            }
        }
    }
}
