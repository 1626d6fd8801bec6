export function ErrorPage({ onRetry }: { onRetry: () => void }) {
  return (
    <main className="standalone-page">
      <span className="eyebrow">IVRA</span>
      <h1>Não foi possível abrir este espaço.</h1>
      <p>Seus dados continuam no navegador. Tente carregar a interface novamente.</p>
      <button type="button" className="button primary" onClick={onRetry}>
        Tentar novamente
      </button>
    </main>
  );
}
