#pragma once
// The look of a slider (a numeric question shown as a scroll bar): the CSS
// properties of each bound and the kind of slider.
#include "base/tobjectwithstream.h"
#include "survey/model/tdvhtmlproperties.h"

#include <memory>

// The look of one bound of the slider.
class TDVOptionBarreDefilement : public TObjectWithStream
{
public:
    TDVOptionBarreDefilement();
    QString ClassName() const override { return QStringLiteral("TDVOptionBarreDefilement"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVOptionBarreDefilement* source);

    TDVHTMLProperties& HTMLProperties() { return *FHTMLProperties; }
    const TDVHTMLProperties& HTMLProperties() const { return *FHTMLProperties; }
    // Some property text is there, blank values included.
    bool UseParametres() const;
    // "name:value" joined by ";", lines with an empty value left out; an
    // integer height, width, left or top is given in pixels.
    QString StyleCSS() const;

private:
    std::unique_ptr<TDVHTMLProperties> FHTMLProperties;
};

enum class TTypePresentationBarreDefilement : quint8 {
    tpbdNormal = 0,
    tpbdBoutonPlusEtMoins = 1, // with plus and minus buttons
};

class TDVOptionsBarreDefilement : public TObjectWithStream
{
public:
    TDVOptionsBarreDefilement();
    QString ClassName() const override { return QStringLiteral("TDVOptionsBarreDefilement"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVOptionsBarreDefilement* source);

    TTypePresentationBarreDefilement TypePresentation() const { return FTypePresentation; }
    void SetTypePresentation(TTypePresentationBarreDefilement value) { FTypePresentation = value; }
    TDVOptionBarreDefilement& ParametresMin() { return *FParametresMin; }
    const TDVOptionBarreDefilement& ParametresMin() const { return *FParametresMin; }
    TDVOptionBarreDefilement& ParametresMax() { return *FParametresMax; }
    const TDVOptionBarreDefilement& ParametresMax() const { return *FParametresMax; }
    bool UseParametres() const;

private:
    TTypePresentationBarreDefilement FTypePresentation = TTypePresentationBarreDefilement::tpbdNormal;
    std::unique_ptr<TDVOptionBarreDefilement> FParametresMax;
    std::unique_ptr<TDVOptionBarreDefilement> FParametresMin;
};
