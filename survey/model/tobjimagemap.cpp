/*
 * Parses a page, notes its MAP blocks, then pairs each IMG with the block its usemap names. The
 * pairs hold tag indexes rather than text, so they are valid only against the parse that produced
 * them, and loading or clearing replaces parser and lists together. GenereHTML reads the tags back
 * through those indexes, while GenereHTMLAffectation parses the file afresh and edits that copy,
 * leaving the loaded tags unchanged.
 */
#include "survey/model/tobjimagemap.h"
#include "base/textfunctions.h"

#include "base/streamio.h"
#include "base/tagsearches.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/fichiersmodele.h"

#include <vector>

// The list owns the new item; the pointer is taken before the move, which empties `item`, and the
// caller only borrows it.
TObj_AREA* TLObj_AREA::Add()
{
    auto item = std::make_unique<TObj_AREA>();
    TObj_AREA* p = item.get();
    Add(std::move(item));
    return p;
}

// As for the areas, with the list's own owner passed on to the new map.
TObjMAP_AREA* TLObjMAP_AREA::Add()
{
    auto item = std::make_unique<TObjMAP_AREA>(FOwner);
    TObjMAP_AREA* p = item.get();
    Add(std::move(item));
    return p;
}

void TObjImageMAP::Clear()
{
    FFilename.clear();
    FParserHTML.Clear();
    FListeImages.Clear();
    FListeMAP_AREA.Clear();
}

bool TObjImageMAP::LoadFromFile(const QString& fichier)
{
    // Emptied before the attempt, so a failed load keeps nothing of the previous file, its name
    // included.
    Clear();
    if (!FParserHTML.LoadFromFile(ResolveExistingPath(fichier), true))
        return false;
    FFilename = fichier;

    struct Bloc
    {
        int debut;
        int fin;
        QString nom; // "#" and the map's name; empty without one
    };
    std::vector<Bloc> blocs;
    int debut = -1;
    int fin = -1;
    int depart = 0;
    // Each search resumes after the closing tag of the block just found; the first test stops it
    // when that tag was the last of the page.
    while (depart < FParserHTML.Count() &&
           ChercheBlocTag(QStringLiteral("MAP"), FParserHTML, debut, fin, depart, -1)) {
        const QString nom = FParserHTML.GetTag(debut)->GetValeur(QStringLiteral("name"));
        // A map named "plan" is kept as "#plan", the form usemap uses, so the two can be compared
        // directly. A blank name stays empty and is never matched.
        blocs.push_back({debut, fin, TrimCtl(nom).isEmpty() ? QString() : QLatin1Char('#') + nom});
        depart = fin + 1;
    }

    for (int i = 0; i < FParserHTML.Count(); ++i) {
        const TTag* img = FParserHTML.GetTag(i);
        if (img->TypeTag() != TTypeTag::ttTag || !SameText(img->Name(), QStringLiteral("IMG")))
            continue;
        const QString usemap = TrimCtl(img->GetValeur(QStringLiteral("usemap")));
        for (const Bloc& bloc : blocs) {
            if (bloc.nom.isEmpty() || !SameText(bloc.nom, usemap))
                continue;
            // Made for each picture, so two pictures naming the same map get separate entries with
            // their own area titles. The break below makes the first block of that name win.
            auto map = std::make_unique<TObjMAP_AREA>(this);
            map->FIndexTag = bloc.debut;
            map->FIndexTagFin = bloc.fin;
            auto areas = std::make_unique<TLObj_AREA>();
            for (int t = bloc.debut; t <= bloc.fin; ++t)
                if (SameText(FParserHTML.GetTag(t)->Name(), QStringLiteral("area")))
                    areas->Add()->FIndexTag = t;
            map->Add(std::move(areas));
            // Add returns the map's position, which is stored beside the IMG's tag index; the
            // order of FListeMAP_AREA must therefore not change on its own.
            FListeImages.Add(i, FListeMAP_AREA.Add(std::move(map)));
            break;
        }
    }
    return true;
}

void TObjImageMAP::GenereHTML(TStringList& tsl) const
{
    for (int i = 0; i < FListeImages.Count(); ++i)
        tsl.Add(FParserHTML.GetTag(FListeImages.GetEntier1(i))->Text());
    for (const auto& map : FListeMAP_AREA)
        for (int t = map->FIndexTag; t <= map->FIndexTagFin; ++t)
            tsl.Add(FParserHTML.GetTag(t)->Text());
}

void TObjImageMAP::GenereHTMLAffectation(const QString& fichier) const
{
    TTagParserHTML parser;
    parser.LoadFromFile(ResolveExistingPath(FFilename), true);
    int zone = 0;
    for (int p = 0; p < FListeMAP_AREA.Count(); ++p) {
        const TObjMAP_AREA* map = FListeMAP_AREA.Items(p);
        for (int q = 0; q < map->Count(); ++q) {
            const TLObj_AREA* areas = map->Items(q);
            for (int i = 0; i < areas->Count(); ++i) {
                // Counted before the check, so a skipped area still uses up its number. If map 0
                // has three areas, the first area of map 1 gets
                // Click(Idx=1;MAP=0;AREA=0;NOZONE=4).
                ++zone;
                // The file may have changed since it was loaded.
                if (areas->Items(i)->FIndexTag >= parser.Count())
                    continue;
                TTag* tag = parser.GetTag(areas->Items(i)->FIndexTag);
                tag->SetValeur(QStringLiteral("title"), areas->Items(i)->FTitleAffectation);
                tag->SetValeur(
                    QStringLiteral("href"),
                    QStringLiteral("Click(Idx=%1;MAP=%2;AREA=%3;NOZONE=%4)").arg(p).arg(q).arg(i).arg(zone));
            }
        }
    }
    parser.SaveToFile(ResolvePathForWrite(fichier), EncodagePageHTML(parser));
}
