#pragma once
// A default A4 recto design page with snapping on, the registries the
// drawings and the closed-question set need, and closed questions built from
// labels.
#include "paper/drawings/registerpaperdrawings.h"
#include "paper/drawings/tpropappliomrquali.h"
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/tcanvas.h"
#include "platform/tfont.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <memory>

inline void EnregistreDessins()
{
    RegisterFontSubstitutes();
    RegisterPaperLayoutClasses();
    RegistreClassesQuestionsDV();
    RegisterPaperDrawingsClasses();
}

inline std::unique_ptr<TPageAvecPbOMR> PageA4()
{
    auto page = std::make_unique<TPageAvecPbOMR>(nullptr, QDir::tempPath());
    page->SetRespectDistanceOMR(true);
    return page;
}

// A closed question whose children are the answers and the trailing empty
// answer every closed question ends with.
inline std::unique_ptr<TDVQuali> QualiEssai(TObject* Owner, const QString& Titre, const QStringList& Reponses)
{
    auto q = CreateObjetDV<TDVQuali>(Owner);
    q->SetLibelle(Titre);
    for (const QString& r : Reponses) {
        auto rep = CreateObjetDV<TDVReponse>(Owner);
        rep->SetLibelle(r);
        q->AddChild(std::move(rep));
    }
    q->AddChild(CreateObjetDV<TDVReponse>(Owner));
    return q;
}

inline TPropAppliOMRQuali* JeuQuali(TDVQuali& q)
{
    return dynamic_cast<TPropAppliOMRQuali*>(q.PropAppliOMR());
}

inline QImage ImageBlancheEssai(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

inline bool EncreEssai(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).lightness() < 128;
}
