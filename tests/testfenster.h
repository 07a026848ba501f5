// A stand-in for the main window in tests without one: it registers itself as the window
// services while it lives and hands every call to the reaction the test set in `beim`
// (nothing happens without one; questions get the default answer).
#pragma once

#include "kernel/fensterdienste.h"

#include <QString>

#include <cstdint>
#include <functional>

class TTestfenster : public TFensterdienste {
public:
    // The previous services are read before this object registers itself, so the destructor can
    // put back exactly what was there.
    TTestfenster() : vorher_(&fensterdienste()) { fensterdienste_setzen(this); }
    ~TTestfenster() override { fensterdienste_setzen(vorher_); }
    // Copies are deleted because each instance registers its own address and restores on
    // destruction; a copy would restore a second time without ever having registered.
    TTestfenster(const TTestfenster &) = delete;
    TTestfenster &operator=(const TTestfenster &) = delete;

    // There is one reaction per override, and each is empty by default. A test assigns only the
    // ones it watches or answers, and may set or clear a reaction at any point while the object
    // lives.
    struct {
        std::function<void()> Figurzeichnen;
        std::function<void(int32_t i, uint8_t blit)> objektzeichnen;
        std::function<void()> bildpuffer_zeigen;
        // The reaction fills breite and hoehe through the references and returns whether it did.
        // Without a reaction the values the caller passed stay untouched and the answer is false.
        std::function<bool(int32_t &breite, int32_t &hoehe)> zeichenflaechengroesse;
        std::function<void()> rahmenzeichnen, rahmenloeschen, clr;
        std::function<void(const QString &)> statuszeile_setzen, label73_setzen, eckpanel_hinweis;
        std::function<void()> eckpanel_rot;
        std::function<void(int prozent)> fortschritt_zeigen;
        std::function<void()> fortschritt_beenden;
        std::function<void(int prozent, int32_t objekte)> ladefortschritt;
        std::function<void(uint32_t)> dauer_anzeigen;
        std::function<void(bool an)> wartecursor;
        std::function<void(uint32_t ms)> pause;
        // Without a reaction this answers false, so code that polls for Escape runs to its end
        // unless a test makes it stop.
        std::function<bool()> esc_gedrueckt;
        std::function<void()> bereichsfunktionen_aktiv, bereichsfunktionen_inaktiv;
        std::function<void()> bitmapfunktionen_aktiv, bitmapfunktionen_inaktiv;
        std::function<void(bool an)> rueckgaengig_aktivieren, wiederherstellen_aktivieren;
        std::function<void()> loeschtaste_zuweisen;
        std::function<bool()> eigenschaften_uebernehmen;
        std::function<void(uint8_t)> ebenenmenue_klicken, unterebenenmenue_klicken;
        std::function<void()> pfeilaktiv, nach_dem_laden, schliessen;
        std::function<void()> unterebenen_ein, unterebenen_aus;
        std::function<bool(const QString &)> notsicherung_schreiben;
        std::function<void()> refreshtexturen, blattmenue_anlegen;
        std::function<void(int blatt)> blattmenue_beschriften;
        std::function<void()> ansichtsmenue_setzen;
        std::function<void(const QString &)> ringspeicher;
        std::function<void()> lineale_zeigen, anzeigemenue_setzen, ebenenmenues_anlegen;
        std::function<void(bool erstesmal)> arbeitsflaeche_zeigen;
    } beim;

    // Each void override hands its arguments to the matching member of beim through rufen, so an
    // empty reaction makes the call do nothing.
    void Figurzeichnen() override { rufen(beim.Figurzeichnen); }
    void objektzeichnen(int32_t i, uint8_t blit) override { rufen(beim.objektzeichnen, i, blit); }
    void bildpuffer_zeigen() override { rufen(beim.bildpuffer_zeigen); }
    bool zeichenflaechengroesse(int32_t &breite, int32_t &hoehe) override
    {
        // The check comes first so that an empty std::function is never called, which would throw
        // std::bad_function_call. With no reaction the answer is false.
        return beim.zeichenflaechengroesse && beim.zeichenflaechengroesse(breite, hoehe);
    }
    void rahmenzeichnen() override { rufen(beim.rahmenzeichnen); }
    void rahmenloeschen() override { rufen(beim.rahmenloeschen); }
    void clr() override { rufen(beim.clr); }
    void statuszeile_setzen(const QString &text) override { rufen(beim.statuszeile_setzen, text); }
    void label73_setzen(const QString &text) override { rufen(beim.label73_setzen, text); }
    void eckpanel_hinweis(const QString &text) override { rufen(beim.eckpanel_hinweis, text); }
    void eckpanel_rot() override { rufen(beim.eckpanel_rot); }
    void fortschritt_zeigen(int prozent) override { rufen(beim.fortschritt_zeigen, prozent); }
    void fortschritt_beenden() override { rufen(beim.fortschritt_beenden); }
    void ladefortschritt(int prozent, int32_t objekte) override
    {
        rufen(beim.ladefortschritt, prozent, objekte);
    }
    void dauer_anzeigen(uint32_t ms) override { rufen(beim.dauer_anzeigen, ms); }
    void wartecursor(bool an) override { rufen(beim.wartecursor, an); }
    void pause(uint32_t ms) override { rufen(beim.pause, ms); }
    // Same pattern as zeichenflaechengroesse: false unless a reaction says otherwise.
    bool esc_gedrueckt() override { return beim.esc_gedrueckt && beim.esc_gedrueckt(); }
    void bereichsfunktionen_aktiv() override { rufen(beim.bereichsfunktionen_aktiv); }
    void bereichsfunktionen_inaktiv() override { rufen(beim.bereichsfunktionen_inaktiv); }
    void bitmapfunktionen_aktiv() override { rufen(beim.bitmapfunktionen_aktiv); }
    void bitmapfunktionen_inaktiv() override { rufen(beim.bitmapfunktionen_inaktiv); }
    void rueckgaengig_aktivieren(bool an) override { rufen(beim.rueckgaengig_aktivieren, an); }
    void wiederherstellen_aktivieren(bool an) override { rufen(beim.wiederherstellen_aktivieren, an); }
    void loeschtaste_zuweisen() override { rufen(beim.loeschtaste_zuweisen); }
    bool eigenschaften_uebernehmen() override
    {
        // With no reaction the answer is false, so properties are not taken over.
        return beim.eigenschaften_uebernehmen && beim.eigenschaften_uebernehmen();
    }
    void ebenenmenue_klicken(uint8_t l) override { rufen(beim.ebenenmenue_klicken, l); }
    void unterebenenmenue_klicken(uint8_t s) override { rufen(beim.unterebenenmenue_klicken, s); }
    void pfeilaktiv() override { rufen(beim.pfeilaktiv); }
    void unterebenen_ein() override { rufen(beim.unterebenen_ein); }
    void unterebenen_aus() override { rufen(beim.unterebenen_aus); }
    void nach_dem_laden() override { rufen(beim.nach_dem_laden); }
    void schliessen() override { rufen(beim.schliessen); }
    bool notsicherung_schreiben(const QString &datei) override
    {
        // With no reaction the answer is false, as if writing the emergency save had failed. A
        // test that expects success must set a reaction that returns true.
        return beim.notsicherung_schreiben && beim.notsicherung_schreiben(datei);
    }
    void refreshtexturen() override { rufen(beim.refreshtexturen); }
    void blattmenue_anlegen() override { rufen(beim.blattmenue_anlegen); }
    void blattmenue_beschriften(int blatt) override { rufen(beim.blattmenue_beschriften, blatt); }
    void ansichtsmenue_setzen() override { rufen(beim.ansichtsmenue_setzen); }
    void ringspeicher(const QString &datei) override { rufen(beim.ringspeicher, datei); }
    void lineale_zeigen() override { rufen(beim.lineale_zeigen); }
    void anzeigemenue_setzen() override { rufen(beim.anzeigemenue_setzen); }
    void ebenenmenues_anlegen() override { rufen(beim.ebenenmenues_anlegen); }
    void arbeitsflaeche_zeigen(bool erstesmal) override { rufen(beim.arbeitsflaeche_zeigen, erstesmal); }

private:
    // Takes the arguments by value and forwards them as copies, so a reaction sees the values as
    // they were at the call. It calls the reaction only when one is set, which is what gives every
    // unset void override its do-nothing behaviour.
    template <class F, class... A>
    static void rufen(const F &reaktion, A... argumente)
    {
        if (reaktion)
            reaktion(argumente...);
    }
    // This pointer is taken from fensterdienste() at construction and handed back to
    // fensterdienste_setzen in the destructor. The object does not own it.
    TFensterdienste *vorher_;
};
