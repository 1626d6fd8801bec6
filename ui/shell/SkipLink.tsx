import { MAIN_CONTENT_FRAGMENT } from "./navigation";

export function SkipLink() {
  return (
    <a className="skip-link" href={MAIN_CONTENT_FRAGMENT}>
      Pular para o conteúdo
    </a>
  );
}
