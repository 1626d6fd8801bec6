export function NotFoundPage() {
  return (
    <main className="standalone-page">
      <span className="eyebrow">404 / IVRA</span>
      <h1>Este caminho não existe.</h1>
      <a className="text-link" href="/">
        Voltar ao workspace
      </a>
    </main>
  );
}
