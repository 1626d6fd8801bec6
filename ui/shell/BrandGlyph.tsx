/** The one-letter brand mark; decorative, so hidden from assistive technology. */
export function BrandGlyph() {
  return (
    <span className="brand-glyph" aria-hidden="true">
      I
    </span>
  );
}
